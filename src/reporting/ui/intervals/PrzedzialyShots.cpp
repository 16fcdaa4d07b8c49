#include "platform/ui/Shots.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/WyborCBox.h"

namespace velmo {

void registerIntervalReportShots()
{
    registerShot(QStringLiteral("TOEV_RpPrzedzOpcje"), [] { return new TOEV_RpPrzedzOpcje(); });
    registerShot(QStringLiteral("TOWyborCBox"), [] {
        auto *w = new TOWyborCBox();
        w->setWindowTitle(QStringLiteral("Wybór"));
        const std::pair<const char *, bool> items[]
                = {{"Jazda powyżej 2 godzin", true}, {"Od wyjazdu z bazy do rozładunku", true},
                   {"Postój u klienta", false},      {"Tankowanie powyżej 50 L", true},
                   {"Wyjazd za granicę", true},      {"Jazda na karcie kierowcy 2", false},
                   {"Okres: praca weekendowa", true}};
        for (const auto &[text, checked] : items)
            w->Dodaj(QString::fromUtf8(text), checked);
        w->cb->setCurrentRow(1);
        return w;
    });
}

} // namespace velmo
