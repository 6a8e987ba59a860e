//-----------------------------------------------------------------------------
// The block, pillar and half-pillar editors: their templates, texts and
// control ids; everything else is the base editor's.
//-----------------------------------------------------------------------------
#include "edit_room_lum/obstacle_dlg.h"

namespace {

// Supplies the data that turns the one base editor into the editor of a block, a pillar or a
// half-pillar. Each constructor hands its kind's layout to the base, which keeps a reference to
// it, and passes the other arguments on unread. A layout is built on the first call of its
// function and shared by later dialogs of that kind. Its values are matched to the members of
// ObstacleDlgLayout by position alone, so their order must follow that declaration.
const ObstacleDlgLayout& BlockLayout() {
    // Many neighbouring values are plain ints, so two swapped ones still compile. After the four
    // symmetry radios come the view list 4539, the first view text 2327 (seven texts, so up to
    // 2333), the preview 4538, zoom in 4535 and zoom out 4536. The edits pair a value with its
    // control id, while the texts pair a control id with its text number.
    static const ObstacleDlgLayout layout{
        4501,
        {2123, 2124},
        {274, 275, 266, 267},
        4507,
        {{ObstacleValue::Transparency, 4510},
         {ObstacleValue::X, 4511},
         {ObstacleValue::Y, 4514},
         {ObstacleValue::Z, 4516},
         {ObstacleValue::Length, 4522},
         {ObstacleValue::Width, 4524},
         {ObstacleValue::Height, 4526},
         {ObstacleValue::Rot, 4552},
         {ObstacleValue::Tilt90, 4554},
         {ObstacleValue::Tilt0, 4562},
         {ObstacleValue::XOrigin, 4542},
         {ObstacleValue::YOrigin, 4544}},
        {4531, 4532, 4533, 4534},
        4539,
        2327,
        4538,
        4535,
        4536,
        {{4535, 2292}, {4536, 2293}, {4508, 2294}, {4513, 2295}, {4521, 2296}, {4551, 2297},
         {4541, 2298}, {4537, 2299}, {4506, 2125}, {4509, 2300}, {4512, 2301}, {4518, 2304},
         {4515, 2302}, {4519, 2305}, {4517, 2303}, {4520, 2306}, {4523, 2307}, {4529, 2311},
         {4525, 2308}, {4528, 2310}, {4527, 2309}, {4530, 2312}, {4553, 2313}, {4556, 2316},
         {4555, 2314}, {4557, 2317}, {4563, 2315}, {4564, 2318}, {4543, 2319}, {4548, 2321},
         {4545, 2320}, {4549, 2322}, {4531, 2323}, {4532, 2324}, {4533, 2325}, {4534, 2326}}};
    // The base stores this as a reference, so the layout must outlive the dialog; a static does, a
    // plain local would dangle.
    return layout;
}

// A pillar has Radius in place of Length and Width and no Rot edit, which leaves ten edits against
// the block's twelve. Their order is the order of the checks on OK: sizes before angles, symmetry
// origins last.
const ObstacleDlgLayout& PillarLayout() {
    static const ObstacleDlgLayout layout{
        4503,
        {2358, 2359},
        {297, 298, 270, 271},
        4547,
        {{ObstacleValue::Transparency, 4558},
         {ObstacleValue::X, 4561},
         {ObstacleValue::Y, 4567},
         {ObstacleValue::Z, 4570},
         {ObstacleValue::Height, 4581},
         {ObstacleValue::Radius, 4584},
         {ObstacleValue::Tilt90, 4573},
         {ObstacleValue::Tilt0, 4577},
         {ObstacleValue::XOrigin, 4593},
         {ObstacleValue::YOrigin, 4595}},
        {4587, 4588, 4589, 4590},
        4599,
        2392,
        4598,
        4600,
        4601,
        {{4600, 2360}, {4601, 2361}, {4540, 2362}, {4559, 2363}, {4579, 2364}, {4575, 2365},
         {4586, 2366}, {4597, 2367}, {4546, 2368}, {4550, 2369}, {4560, 2370}, {4565, 2373},
         {4566, 2371}, {4568, 2374}, {4569, 2372}, {4571, 2375}, {4580, 2376}, {4582, 2378},
         {4583, 2377}, {4585, 2379}, {4572, 2380}, {4574, 2382}, {4576, 2381}, {4578, 2383},
         {4591, 2384}, {4594, 2386}, {4592, 2385}, {4596, 2387}, {4587, 2388}, {4588, 2389},
         {4589, 2390}, {4590, 2391}}};
    return layout;
}

// Differs from the pillar's set of edits by Rot, which is checked before the two tilts.
const ObstacleDlgLayout& HalfPillarLayout() {
    static const ObstacleDlgLayout layout{
        4504,
        {2468, 2469},
        {171, 172, 272, 273},
        4604,
        {{ObstacleValue::Transparency, 4606},
         {ObstacleValue::X, 4609},
         {ObstacleValue::Y, 4612},
         {ObstacleValue::Z, 4615},
         {ObstacleValue::Height, 4629},
         {ObstacleValue::Radius, 4632},
         {ObstacleValue::Rot, 4619},
         {ObstacleValue::Tilt90, 4622},
         {ObstacleValue::Tilt0, 4625},
         {ObstacleValue::XOrigin, 4641},
         {ObstacleValue::YOrigin, 4642}},
        {4635, 4636, 4637, 4638},
        4646,
        2504,
        4649,
        4647,
        4648,
        {{4647, 2470}, {4648, 2471}, {4602, 2472}, {4607, 2473}, {4627, 2474}, {4617, 2475},
         {4634, 2476}, {4645, 2477}, {4603, 2478}, {4605, 2479}, {4608, 2480}, {4610, 2483},
         {4611, 2481}, {4613, 2484}, {4614, 2482}, {4616, 2485}, {4628, 2486}, {4630, 2488},
         {4631, 2487}, {4633, 2489}, {4618, 2490}, {4620, 2493}, {4621, 2491}, {4623, 2494},
         {4624, 2492}, {4626, 2495}, {4639, 2496}, {4643, 2498}, {4640, 2497}, {4644, 2499},
         {4635, 2500}, {4636, 2501}, {4637, 2502}, {4638, 2503}}};
    return layout;
}
} // namespace

// The layout function needs no object, so it can be called while the base is still to be built.
// The check comes by value and is moved on, which saves a second copy of the callable.
CObstacleBlockDlg::CObstacleBlockDlg(CObstacle* obstacle, int index, CListObstacle* obstacles,
                                     ObstacleEditCheck check, CProjData* project, int mode,
                                     CWnd* parent)
    : CObstacleDlg(BlockLayout(), obstacle, index, obstacles, std::move(check), project, mode,
                   parent) {}

CObstaclePillarDlg::CObstaclePillarDlg(CObstacle* obstacle, int index, CListObstacle* obstacles,
                                       ObstacleEditCheck check, CProjData* project, int mode,
                                       CWnd* parent)
    : CObstacleDlg(PillarLayout(), obstacle, index, obstacles, std::move(check), project, mode,
                   parent) {}

CObstacleHalfPillarDlg::CObstacleHalfPillarDlg(CObstacle* obstacle, int index,
                                               CListObstacle* obstacles, ObstacleEditCheck check,
                                               CProjData* project, int mode, CWnd* parent)
    : CObstacleDlg(HalfPillarLayout(), obstacle, index, obstacles, std::move(check), project, mode,
                   parent) {}
