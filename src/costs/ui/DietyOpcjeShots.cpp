// The per-diem options as an office that settles its drivers' journeys would see them: the
// built-in country table, a few paid activities, the distance supplement switched on.
#include "costs/ui/DietyOpcjeShots.h"

#include "costs/ui/DietyOpcje.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace diety_opcje_shots {

QWidget *opcje(int strona, int wewnetrzna)
{
    auto *d = new TODietyOpcje;
    d->Open(programPath(QStringLiteral("raporty/diety")));
    d->Prepare();
    if (d->Czynnosci().Count() == 0) {
        const struct
        {
            const char *nazwa;
            double kwota;
        } czynnosci[] = {{"Załadunek", 40}, {"Rozładunek", 40}, {"Myjnia", 25.5}};
        for (const auto &c : czynnosci) {
            d->Czynnosci().Append();
            const int r = d->Czynnosci().Count() - 1;
            d->Czynnosci().SetValue(r, TActivitiesDataSource::kName, QString::fromUtf8(c.nazwa));
            d->Czynnosci().SetValue(r, TActivitiesDataSource::kAmount, c.kwota);
        }
    }
    d->Przelaczniki.value(QStringLiteral("DistChk"))->setChecked(true);
    d->Przelaczniki.value(QStringLiteral("ActivitiesChk"))->setChecked(true);
    d->Przelaczniki.value(QStringLiteral("PensionChk"))->setChecked(true);
    d->Pola.value(QStringLiteral("PensionEdit"))->setText(QStringLiteral("4300"));
    d->UstawEdycjeObciazen([](QWidget *) {});
    // the rates of a table fetched before
    const char *const kursy[]
            = {"4.2718", "4.6350", "4.9873", "0.3664", "0.3811", "0.5727", "3.9412"};
    for (int i = 1; i <= 7; ++i)
        d->Pola.value(QStringLiteral("PLNValue%1Edit").arg(i))
                ->setText(QString::fromLatin1(kursy[i - 1]));
    d->Strony()->setCurrentIndex(strona);
    d->StronyKosztow()->setCurrentIndex(wewnetrzna);
    return d;
}

} // namespace diety_opcje_shots

void registerPerDiemOptionsShots()
{
    const struct
    {
        const char *nazwa;
        int strona, wewnetrzna;
    } strony[] = {{"TODietyOpcje", 0, 0},
                  {"TODietyOpcje_Dodatki", 1, 0},
                  {"TODietyOpcje_InneKoszty", 2, 0},
                  {"TODietyOpcje_KosztyZagraniczne", 3, 0},
                  {"TODietyOpcje_MilogNiemcy", 3, 1},
                  {"TODietyOpcje_Norwegia", 3, 2},
                  {"TODietyOpcje_Francja", 3, 3},
                  {"TODietyOpcje_KursyWalut", 4, 0}};
    for (const auto &s : strony) {
        const int strona = s.strona, wewnetrzna = s.wewnetrzna;
        registerShot(QString::fromLatin1(s.nazwa),
                     [strona, wewnetrzna] { return diety_opcje_shots::opcje(strona, wewnetrzna); });
    }
}

} // namespace velmo
