#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"

#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/ui/autoreports/RodzinaEksploatacji.h"
#include "reporting/ui/autoreports/RodzinaPrzedzialow.h"
#include "reporting/ui/autoreports/RodzinaPrzejazdow.h"
#include "reporting/ui/autoreports/RodzinaStatystyki.h"
#include "reporting/ui/autoreports/RodzinaWizyt.h"

namespace {

template<class Rodzina>
TFabrykaRodzinyAutoRaportu fabrykaRodzinyOkna()
{
    return [] {
        return std::unique_ptr<TRodzinaAutoRaportu>(std::make_unique<Rodzina>());
    };
}

} // namespace

void velmo::registerReportWindowFamilies()
{
    for (const QString &typ : typyAutoraportuEksploatacji())
        RodzinyAutoRaportow::Zarejestruj(typ, [typ] {
            return std::unique_ptr<TRodzinaAutoRaportu>(
                    std::make_unique<TRodzinaEksploatacji>(typ));
        });
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Przejazdy"),
                                     fabrykaRodzinyOkna<TRodzinaPrzejazdow>());
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Wizyty"), fabrykaRodzinyOkna<TRodzinaWizyt>());
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Statystyka1"),
                                     fabrykaRodzinyOkna<TRodzinaStatystyki>());
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Przeliczenie"),
                                     fabrykaRodzinyOkna<TRodzinaStatystyki>());
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Przedzialy"),
                                     fabrykaRodzinyOkna<TRodzinaPrzedzialow>());
}
