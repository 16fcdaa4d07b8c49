/*
 * Fills the registry of the unattended run with two kinds of entry per report type text: a factory
 * that makes the adapter and a function that copies the report's settings into a folder. Nothing
 * is registered until registerReportWindowFamilies is called, which adds the factories first and
 * the copy functions last. The two sets of types differ, so a new type has to be considered for
 * both.
 */
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"

#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/ui/autoreports/RodzinaEksploatacji.h"
#include "reporting/ui/autoreports/RodzinaPrzedzialow.h"
#include "reporting/ui/autoreports/RodzinaPrzejazdow.h"
#include "reporting/ui/autoreports/RodzinaStatystyki.h"
#include "reporting/ui/autoreports/RodzinaWizyt.h"
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"

namespace {

// Suits adapters with a default constructor, so TRodzinaEksploatacji, which needs its type text,
// has its own lambda below. The conversion to the base pointer makes the lambda return what the
// registry hands out, whichever adapter is built.
template<class Rodzina>
TFabrykaRodzinyAutoRaportu fabrykaRodzinyOkna()
{
    return [] {
        return std::unique_ptr<TRodzinaAutoRaportu>(std::make_unique<Rodzina>());
    };
}

void registerReportOptionCopies()
{
    // One function serves all these types, because it gets only the folder and not the type.
    for (const QString &typ : velmo::typyAutoraportuEksploatacji())
        RodzinyAutoRaportow::ZarejestrujKopieOpcji(typ, TRodzinaEksploatacji::KopiujOpcje);
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Przejazdy"),
                                               TRodzinaPrzejazdow::KopiujOpcje);
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Wizyty"),
                                               TRodzinaWizyt::KopiujOpcje);
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Statystyka1"),
                                               TRodzinaStatystyki::KopiujOpcje);
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Przedzialy"),
                                               TRodzinaPrzedzialow::KopiujOpcje);
    // the pivot window stores the layout it restored at its creation and copies it
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Tabele przestawne"),
                                               [](const QString &folder) {
                                                   // This copy needs a live window, unlike the static
                                                   // functions above; the window is local and is gone
                                                   // when the lambda returns.
                                                   TOEV_RaportStatystycznyNowy okno;
                                                   okno.ZapiszUstawieniaDo(folder);
                                                   return true;
                                               });
}

} // namespace

void velmo::registerReportWindowFamilies()
{
    // The type text is captured by value: the factory is called after the loop has ended, when a
    // reference to the loop variable would dangle.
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
    // The same adapter as for "Statystyka1". The factory does not choose the recalculation-only
    // mode; that has to come through UstawTylkoPrzeliczenie.
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Przeliczenie"),
                                     fabrykaRodzinyOkna<TRodzinaStatystyki>());
    RodzinyAutoRaportow::Zarejestruj(QStringLiteral("Przedzialy"),
                                     fabrykaRodzinyOkna<TRodzinaPrzedzialow>());
    registerReportOptionCopies();
}
