/*
 * Registers four screenshots of the communication report and builds the window they share. A data
 * function stored beforehand is called anew for each shot; its vehicles become the global vehicle
 * source and its texts and events answer the report's services in place of a server. The window
 * then gets its vehicles, period and run in that order, and the shot adjusts the tab, the selected
 * row or the columns.
 */
#include "messaging/ui/EV_RaportKomunikacjiShots.h"

#include "messaging/ui/EV_RaportKomunikacji.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "server/ZrodloPojazdow.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

#include <map>
#include <memory>

namespace velmo {

namespace {

std::function<TDaneRaportuKomunikacjiZdjec()> &daneRapKomZdjec()
{
    // A local static is built on first use, so the setter works however early it is called.
    static std::function<TDaneRaportuKomunikacjiZdjec()> dane;
    return dane;
}

// The window after a run over the shot's day (an empty run without the data).
TOEV_RaportKomunikacji *oknoRapKomZdjec()
{
    // Shared, because the service lambdas outlive this function and each keeps the data alive.
    auto dane = std::make_shared<TDaneRaportuKomunikacjiZdjec>(
            daneRapKomZdjec() ? daneRapKomZdjec()() : TDaneRaportuKomunikacjiZdjec{});
    std::vector<TDanePojazdu> pojazdy;
    std::vector<std::int32_t> ids;
    for (const auto &p : dane->Pojazdy) {
        TDanePojazdu d;
        d.Id = p.Id;
        d.SN = p.SN;
        d.Nazwa = p.Nazwa;
        pojazdy.push_back(d);
        ids.push_back(p.Id);
    }
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(pojazdy));
    TRaportKomunikacji::TUslugi u;
    // The period is ignored: any request gets the whole text.
    u.odbierz = [dane](TDateTime, TDateTime, QByteArray &text) {
        text = dane->Wiadomosci;
        return 200;
    };
    u.nazwaZdarzenia = [dane](std::int32_t code) {
        return dane->NazwaZdarzenia ? dane->NazwaZdarzenia(code) : QString::number(code);
    };
    u.adres = [dane](double dlugosc, double szerokosc) {
        return dane->Adres ? dane->Adres(dlugosc, szerokosc) : QString();
    };
    // the whole days asked for, as the day cache gives them
    u.zdarzenia = [dane](std::int32_t sn, std::int64_t pierwszy, std::int64_t ostatni,
                         std::vector<TRekZdarzenie> &list) {
        // Both day bounds count, so equal bounds give one day's events; an unknown SN leaves the
        // list empty.
        list.clear();
        for (const auto &p : dane->Pojazdy)
            if (p.SN == sn)
                for (const TRekZdarzenie &r : p.Zdarzenia)
                    if (const std::int64_t d = dayNumber(r.Czas()); pierwszy <= d && d <= ostatni)
                        list.push_back(r);
    };
    auto *w = new TOEV_RaportKomunikacji(nullptr, u);
    w->resize(1560, 660);
    if (!ids.empty()) {
        w->UstawPojazdy(ids);
        w->UstawOkres(dane->Od, dane->Do);
        w->PoPobraniu(dane->Od, dane->Do);
    }
    return w;
}

} // namespace

void ustawDaneRaportuKomunikacjiZdjec(std::function<TDaneRaportuKomunikacjiZdjec()> dane)
{
    // Read when a shot runs, so it may be set after the registration.
    daneRapKomZdjec() = std::move(dane);
}

void registerCommunicationReportShots()
{
    registerShot(QStringLiteral("TOEV_RaportKomunikacji"), [] {
        TOEV_RaportKomunikacji *w = oknoRapKomZdjec();
        w->show();
        w->MsgGrid->selectRow(2);
        return w;
    });
    registerShot(QStringLiteral("TOEV_RaportKomunikacji_Stany"), [] {
        TOEV_RaportKomunikacji *w = oknoRapKomZdjec();
        w->show();
        w->PageControl1->setCurrentIndex(1);
        return w;
    });
    registerShot(QStringLiteral("TOEV_RaportKomunikacji_Szczegoly"), [] {
        TOEV_RaportKomunikacji *w = oknoRapKomZdjec();
        w->show();
        w->PageControl1->setCurrentIndex(1);
        w->cbSzczegoly->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand.
        w->cbSzczegolyClick();
        return w;
    });
    registerShot(QStringLiteral("TOEV_RaportKomunikacji_Kolumny"), [] {
        // the chooser as a dispatcher leaves it: the loss figures and the power count unchecked
        static TOEV_RaportKomunikacji *raport = nullptr;
        // The shot hands back the chooser, so the report behind it is held here and replaced on
        // the next run; deleting null the first time does nothing.
        delete raport;
        raport = oknoRapKomZdjec();
        for (int i : {9, 11, 19})
            raport->WyborKolumn().Ustaw(i, false);
        return raport->OknoWyboruKolumn();
    });
}

} // namespace velmo
