#include "app/options_services.h"

#include "app/orvalite_app.h"

ProjOptEdition ProjOptEditionOf(const EditionFlags& flags) {
    ProjOptEdition edition;
    edition.symmetryPage = flags.projOptSymmetryPage != 0;
    edition.aimingPage = flags.projOptAimingPage != 0;
    edition.gridStandard = flags.projOptGridStandard != 0;
    edition.lightRegulation = flags.projOptLightRegulation != 0;
    edition.workingPlane = flags.projOptWorkingPlane != 0;
    edition.observers = flags.projOptObservers != 0;
    edition.obstacles = flags.projOptObstacles != 0;
    return edition;
}

CalcPresEdition CalcPresEditionOf(const EditionFlags& flags) {
    CalcPresEdition edition;
    edition.room = flags.presentationRoom != 0;
    edition.observers = flags.presentationObservers != 0;
    edition.obstacles = flags.presentationObstacles != 0;
    edition.roadQualityFigures = flags.presentationRoadQualityFigures != 0;
    return edition;
}

OptionsServices OptionsServicesOf(const COrvaliteApp* app) {
    OptionsServices services;
    services.scaleSeries = [] {
        int count = 0;
        const float* series = COrvaliteApp::GetScaleSeries(&count);
        return std::vector<float>(series, series + count);
    };
    if (!app)
        return services;
    services.useReciprocalFactors = [app] { return app->UseReciprocalFactors(); };
    services.confirm = [app](int kind) { return app->ConfirmAction(kind, "") != 0; };
    return services;
}
