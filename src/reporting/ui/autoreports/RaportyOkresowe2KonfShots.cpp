/*
 * Registers pictures of the autoreport window and of its name dialog, filled with invented data.
 * The larger one is filled by the same NowyZRaportu that real reports use, with both modal steps
 * replaced so that nothing waits for a user.
 */
#include "platform/ui/Shots.h"
#include "reporting/autoreports/RaportyOkresowe2KonfTypy.h"
#include "reporting/ui/autoreports/RaportyOkresowe2Konf.h"
#include "server/ZrodloPojazdow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace velmo {

namespace {

QWidget *rok2ShotOkno()
{
    std::vector<TDanePojazdu> v(4);
    const char *nazwy[] = {"WX 4512K Scania", "EL 7730S Volvo", "LU 20931 MAN", "PO 88120 Iveco"};
    for (int i = 0; i < 4; ++i) {
        v[size_t(i)].Id = i + 1;
        v[size_t(i)].SN = 305001 + i;
        v[size_t(i)].Nazwa = QString::fromUtf8(nazwy[i]);
    }
    // Must be in place before NowyZRaportu looks up the serials. Text 305004 finds the vehicle
    // with id 4; the third vehicle is not asked for and stays out.
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(v));
    auto *w = new TORaportyOkresowe2Konf();
    w->PokazDialogNowy = [](TORaportyOkresowe_Nowy &d) {
        d.Edit1->setText(QStringLiteral("Przejazdy tygodniowe"));
        // Stands for pressing "OK"; with 0 the window would stay unfilled.
        d.Wynik = 1;
    };
    w->PokazOkno = [](TORaportyOkresowe2Konf &) {};
    w->NowyZRaportu(QStringLiteral("Przejazdy"),
                    {QStringLiteral("305001"), QStringLiteral("305002"), QStringLiteral("305004")});
    w->rbMies2Tyg->setChecked(true);
    w->eOpozWys->setText(QStringLiteral("2"));
    w->cbPDF->setChecked(true);
    w->eAdresy->addItems({QStringLiteral("zarzad@transbud.pl"),
                          QStringLiteral("kierownik.floty@transbud.pl")});
    w->eNazwa->setText(QStringLiteral("Przejazdy floty Transbud"));
    w->FormShow();
    return w;
}

QWidget *rok2ShotNowy()
{
    auto *d = new TORaportyOkresowe_Nowy();
    d->Rodzaj = QStringLiteral("Eksploatacja Suma");
    // Reads Rodzaj, so the kind is set first.
    d->UstawTypy();
    d->Edit1->setText(QStringLiteral("Eksploatacja_miesieczna"));
    return d;
}

} // namespace

void registerAutoReportConfigShots()
{
    registerShot(QStringLiteral("TORaportyOkresowe2Konf"), rok2ShotOkno);
    registerShot(QStringLiteral("TORaportyOkresowe_Nowy"), rok2ShotNowy);
}

} // namespace velmo
