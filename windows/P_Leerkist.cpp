#include "windows/P_Leerkist.h"

#include "platform/DecimalSeparator.h"
#include "platform/Fonts.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"

#include <QApplication>
#include <QIcon>

namespace leerkist {

Leerkist::Leerkist(Edition chosen) : edition(chosen) {}

// Windows go before the exercise state they may refer to; members are destroyed in reverse order anyway,
// but the chain is torn down from the last window back to the main one.
Leerkist::~Leerkist() {
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

void PrepareApplication(QApplication& app) {
    InstallFontStandIns();
    new DecimalSeparatorWatcher(&app);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.ico")));
    app.setQuitOnLastWindowClosed(false);
}

std::unique_ptr<Leerkist> CreateForms(Edition edition, std::function<void()> onMainClose) {
    auto chain = std::make_unique<Leerkist>(edition);
    chain->Form1 = std::make_unique<TForm1>(*chain);
    chain->Form2 = std::make_unique<TForm2>(*chain);
    chain->Form3 = std::make_unique<TForm3>(*chain);
    chain->Form4 = std::make_unique<TForm4>(*chain);
    chain->Form5 = std::make_unique<TForm5>(*chain);
    chain->Form6 = std::make_unique<TForm6>(*chain);
    chain->Form1->MakeMainForm(std::move(onMainClose));
    return chain;
}

int RunProgram(int argc, char** argv, Edition edition, const std::function<void(Leerkist&)>& started) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    auto chain = CreateForms(edition, [] { QCoreApplication::quit(); });
    chain->Form1->Show();
    if (started)
        started(*chain);
    return app.exec();
}

} // namespace leerkist
