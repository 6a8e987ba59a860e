//-----------------------------------------------------------------------------
// The project document's view.
//-----------------------------------------------------------------------------
#include "app/project_view.h"

IMPLEMENT_DYNCREATE(CProjectView, CView)

// The drawing of the model comes with the views' drawing objects; until
// then the view shows its background.
void CProjectView::OnDraw(CDC*) {}
