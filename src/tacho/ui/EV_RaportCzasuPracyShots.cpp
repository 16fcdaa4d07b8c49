/*
 * Turns one set of drivers, vehicles and events into ready report windows, column choosers and a
 * progress window, each built by a registered lambda. The data comes from a function handed in by
 * the program; it is called on the first read and its result is kept for the rest of the run, so
 * the function has to be set before anything reads the data. The name and description classes
 * answer the report's questions from that data, and okno() runs the report over it without a
 * device or a database.
 */
#include "tacho/ui/EV_RaportCzasuPracyShots.h"

#include "core/RoboczeDaty.h"
#include "core/ui/PasekPostepu.h"
#include "events/EVObliczeniaLista.h"
#include "platform/ui/Shots.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/EV_KolumnyCzasuPracy.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"
#include "tacho/ui/EV_RaportCzasuPracy.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace velmo {

namespace {

std::function<TDaneCzasuPracyZdjec()> &zrodloDanych()
{
    // A function-local static, so the holder exists whenever it is first asked for, whatever the
    // order in which other statics are initialised.
    static std::function<TDaneCzasuPracyZdjec()> f;
    return f;
}

const TDaneCzasuPracyZdjec &dane()
{
    // Built once: a source set after the first call changes nothing, and with no source the empty
    // set is kept for good. Later pointers into the data stay valid because it is const and is
    // never rebuilt.
    static const TDaneCzasuPracyZdjec d
            = zrodloDanych() ? zrodloDanych()() : TDaneCzasuPracyZdjec{};
    return d;
}

const TDaneCzasuPracyZdjec::Pojazd *pojazd(std::int32_t id)
{
    // The first vehicle with the id wins. The result points into the kept data, so callers must
    // not delete it, and they have to handle null for an unknown id.
    for (const auto &p : dane().Pojazdy)
        if (p.Id == id)
            return &p;
    return nullptr;
}

const TDaneCzasuPracyZdjec::Pojazd *pojazdSN(std::int32_t sn)
{
    for (const auto &p : dane().Pojazdy)
        if (p.SN == sn)
            return &p;
    return nullptr;
}

// The assignment date of the data's vehicles: the day after the period, so every one is read.
QString dzienPoOkresie()
{
    return QString::fromLatin1(Robocze::DataTekst(dane().Do + 1));
}

// The names the shots' run looks up, from the data.
class TNazwyZdjec : public czas_pracy::TNazwyZbierania
{
public:
    std::int32_t SNPojazdu(std::int32_t id) override
    {
        // An unknown id gives 0 here and an empty text for the names, never an error.
        const auto *p = pojazd(id);
        return p ? p->SN : 0;
    }
    QString NazwaPojazdu(std::int32_t id) override
    {
        const auto *p = pojazd(id);
        return p ? p->Nazwa : QString();
    }
    std::int32_t PojazdTP1(std::int32_t id) override
    {
        const auto *p = pojazd(id);
        return p ? p->TP1 : 0;
    }
    QString NazwaKierowcy(std::int32_t id) override
    {
        for (const auto &k : dane().Kierowcy)
            if (k.Id == id)
                return k.Nazwa;
        return QString();
    }
    void PozycjeKTCH(std::int32_t id, czas_pracy::ListaPojazdowKierowcy &lista) override
    {
        // Appends to the caller's list without clearing it. Each vehicle gets the same date, one
        // day past the period's end; an unknown driver adds nothing.
        for (const auto &k : dane().Kierowcy)
            if (k.Id == id)
                for (std::int32_t v : k.Pojazdy)
                    lista.push_back({v, dzienPoOkresie()});
    }
};

class TOpisyZdjec : public czas_pracy::TZrodloOpisowPojazdow
{
public:
    std::int32_t IdPojazduZSN(std::int32_t sn) override
    {
        const auto *p = pojazdSN(sn);
        return p ? p->Id : 0;
    }
    std::int32_t PojazdTP1(std::int32_t id) override
    {
        const auto *p = pojazd(id);
        return p ? p->TP1 : 0;
    }
    QString NazwaPojazduZSN(std::int32_t sn) override
    {
        const auto *p = pojazdSN(sn);
        return p ? p->Nazwa : QString();
    }
    QString OpisStanuWejsc(std::int32_t, std::uint16_t slowo) override
    {
        // Only the lowest bit of the word counts: 1 and 3 give "Zapłon", 0 and 2 give an empty
        // text. The vehicle's serial number plays no part.
        return (slowo & 1) ? QStringLiteral("Zapłon") : QString();
    }
};

} // namespace

const TDaneCzasuPracyZdjec &daneCzasuPracyZdjec()
{
    return dane();
}

const TDaneCzasuPracyZdjec::Pojazd *pojazdZdjecSN(std::int32_t sn)
{
    return pojazdSN(sn);
}

QString nazwaKierowcyZdjec(std::int32_t id)
{
    return TNazwyZdjec().NazwaKierowcy(id);
}

std::unique_ptr<czas_pracy::TNazwyZbierania> nazwyCzasuPracyZdjec()
{
    return std::make_unique<TNazwyZdjec>();
}

std::unique_ptr<czas_pracy::TZrodloOpisowPojazdow> opisyCzasuPracyZdjec()
{
    return std::make_unique<TOpisyZdjec>();
}

namespace {

// The window after a run of the first driver (or of the group), on the given page.
TOEV_RaportCzasuPracy *okno(int strona, int stronaLimitow = 0)
{
    // The window has no parent, so it belongs to whoever calls the lambda. With no drivers the
    // whole run is skipped and the window is returned on the asked page, without results.
    auto *w = new TOEV_RaportCzasuPracy();
    w->resize(1280, 720);
    w->UstawZrodloOpisow(std::make_unique<TOpisyZdjec>());
    const TDaneCzasuPracyZdjec &d = dane();
    if (!d.Kierowcy.empty()) {
        czas_pracy::TZbieranieCzasuPracy &z = w->Zbieranie();
        // Shared, because the window's collection receives the names too, while the services below
        // take just a raw pointer that has to last until the events are read.
        auto nazwy = std::make_shared<TNazwyZdjec>();
        z.UstawNazwy(nazwy);
        // the options of a careful user: full weeks (the limits), hours without days
        TRekOpcjeRTar &opcje = w->Opcje()->Opcje.Rekord;
        opcje.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
        opcje.ustawPrzelacznik(TRekOpcjeRTar::CzasGodz, true);
        w->UstawOkres(d.Od, d.Do);
        const bool grupowo = strona == TOEV_RaportCzasuPracy::LimityGrupowe;
        czas_pracy::TUslugiZbierania u;
        u.Nazwy = nazwy.get();
        // The two time bounds are ignored: the reader hands back the vehicle's whole event list. A
        // serial number not in the data gives an empty list.
        u.Czytnik = [](std::int32_t sn, std::int64_t, std::int64_t) {
            const auto *p = pojazdSN(sn);
            return p ? p->Zdarzenia : czas_pracy::ListaZdarzen{};
        };
        czas_pracy::TZakresZbierania zakres;
        // The first driver's id is set in both cases; in a group run the drivers come from the
        // group list and the vehicles from PojazdyGrupy.
        zakres.Grupowo = grupowo;
        zakres.IdKierowcy = d.Kierowcy.front().Id;
        zakres.Od = d.Od;
        zakres.Do = d.Do;
        if (grupowo) {
            for (const auto &k : d.Kierowcy)
                z.Grupa.push_back({k.Id, 0});
            zakres.Grupa = z.Grupa;
            zakres.PojazdyKierowcy = czas_pracy::PojazdyGrupy(*nazwy, z.Grupa);
        } else {
            // The driver is set before the vehicle list is read from the collection, so that the
            // scope gets the list as it stands for this driver.
            w->UstawKierowce(d.Kierowcy.front().Id, d.Kierowcy.front().Nazwa);
            zakres.PojazdyKierowcy = z.PojazdyKierowcy;
        }
        // The events go straight into the window's collection, which ObliczZZebranych then
        // computes from. This has to come after the scope is filled, and before the computation.
        z.Zdarzenia() = czas_pracy::WczytajZdarzenia(u, zakres, czas_pracy::kMarginesOdczytu);
        w->PageControl1->setCurrentIndex(strona);
        w->ObliczZZebranych(grupowo);
        if (grupowo)
            w->eIdent->setText(w->PodpisGrupy());
    }
    // Repeated outside the block so that the page is also chosen when there are no drivers and no
    // run. The inner tab matters for the limits page, which has two shots.
    w->PageControl1->setCurrentIndex(strona);
    w->pcLimity->setCurrentIndex(stronaLimitow);
    return w;
}

// A column chooser over one grid's choice, as "Wybierz wyświetlane kolumny" shows it.
QWidget *wyborKolumn(bool szczegoly)
{
    // Static, because the chooser is given a pointer to a choice inside this object and the object
    // has to outlive this call. The flag keeps a second chooser from initialising the columns
    // again.
    static czas_pracy::TKolumnyCzasuPracy kolumny;
    static bool zainicjowane = false;
    if (!zainicjowane) {
        kolumny.Inicjuj();
        kolumny.Podsumowanie.UstawTryby({QStringLiteral("Zapłon")});
        kolumny.Podsumowanie.WypelnijWybor();
        zainicjowane = true;
    }
    auto &wybor = szczegoly ? kolumny.Szczegoly.Wybor() : kolumny.Podsumowanie.Wybor();
    return new TOWyborWyswKolumn(nullptr, &wybor);
}

// The bar window of the collection, half way through the driver's vehicles.
QWidget *pasekZbierania()
{
    auto *p = new TOPasekPostepu();
    p->Pokaz(QStringLiteral("Przetwarzanie pojazdu"), 3);
    p->Krok(1);
    p->Label2->setText(QStringLiteral("PO 4521K"));
    return p;
}

} // namespace

void ustawDaneCzasuPracyZdjec(std::function<TDaneCzasuPracyZdjec()> d)
{
    // Takes effect only if it comes before the first read of the data, since that read fixes the
    // set.
    zrodloDanych() = std::move(d);
}

void registerEventWorkingTimeReportShots()
{
    using W = TOEV_RaportCzasuPracy;
    // The windows are built inside the lambdas, so the registration itself reads no data and the
    // source may still be set after it, as long as no lambda has run.
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_Szczegoly"),
                 [] { return okno(W::Szczegoly); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_Podsumowanie"),
                 [] { return okno(W::Podsumowanie); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_Graficznie"),
                 [] { return okno(W::Graficznie); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_Wykroczenia"),
                 [] { return okno(W::Limity, 0); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_PodsumowanieLimitow"),
                 [] { return okno(W::Limity, 1); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_LimityGrupowe"),
                 [] { return okno(W::LimityGrupowe); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_KolumnySzczegolow"),
                 [] { return wyborKolumn(true); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_KolumnyPodsumowania"),
                 [] { return wyborKolumn(false); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracy_PasekZbierania"),
                 [] { return pasekZbierania(); });
}

} // namespace velmo
