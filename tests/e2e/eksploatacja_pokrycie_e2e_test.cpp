// The work of implements on fields over loopback: a farm machine's week read through the
// report's passes, its field stays split by implement and sent to the emulator's
// QarnLiczPokrycie2 through the report's own connection, the answers read into the stays and the
// fields page built from them. Every expected figure comes from the simulation: the work
// sessions' truth (times, engine minutes, CAN litres, in-field distance, covered area), the
// implements' true widths, and the fields' areas computed here from their vertices.
#include "agriculture/Qarn_EV_RaportOgRolnictwoKierowca.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoObszary.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoPrzyrzady.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "e2e/ReportE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Farm.h"
#include "fleetsim/FieldCoverage.h"
#include "fleetsim/Simulation.h"
#include "platform/HttpConnection.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr double kPkE2eSec = 1.0 / 86400;
using Qarn_ROgRol_Strony::TRekRolPodsObszar;

class EksploatacjaPokrycieE2e : public velmo::test::FarmEmulatorTest
{
protected:
    const fleetsim::VehicleSpec *machine = nullptr;
    int first = 0;
    TOEV_Odczyt reader;
    std::vector<std::unique_ptr<EVObliczenia::TObliczeniaZdarzen>> bound;

    // A farm machine's week with work of a virtual-input implement and of an RFID one, read
    // through the report's download and passes; its field visits.
    void wczytajTydzien(Qarn_ROgRol_Strony::ListaPobytow &visits)
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        const fleetsim::FarmModel *farm = fleet.farm();
        ASSERT_NE(farm, nullptr);
        for (int start = kOkolo; start < kOkolo + 90 && !machine; start += kDni)
            for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
                if (v.kind != fleetsim::VehicleKind::Farm)
                    continue;
                std::set<bool> kinds;
                for (int d = start; d < start + kDni; ++d)
                    for (const auto &w : truth(v.index, d).workSessions)
                        if (w.implement >= 0)
                            kinds.insert(farm->implements()[std::size_t(w.implement)].rfid);
                if (kinds.size() == 2) {
                    machine = &v;
                    first = start;
                    break;
                }
            }
        ASSERT_NE(machine, nullptr) << "a week with both kinds of implement";
        const double od = first, doKonca = first + kDni - kPkE2eSec;
        ASSERT_TRUE(pobierzDniMaszyny(machine->sn, od, doKonca));
        velmo::FarmReportOptions opcje;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
        using O = TRekOpcjeRolnictwo;
        for (int on : {O::Jazda, O::Obszar})
            opcje.Rekord.ustawPrzelacznik(on, true);
        for (int off : {O::PominObsZACC, O::MinTObs1})
            opcje.Rekord.ustawPrzelacznik(off, false);
        opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
        opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
        opcje.Rekord.ustawLiczbe(O::ZrodloLKM, 2);
        ASSERT_EQ(wczytajDniMaszyny(reader, opcje, machine->id, machine->sn, od, doKonca),
                  machine->sn);
        ASSERT_FALSE(reader.Zdarzenia.empty());
        bound.push_back(std::make_unique<EVObliczenia::TObliczeniaZdarzen>(
                reader.Zdarzenia, EVObliczenia::TUstawieniaPojazdu{}));
        Qarn_ROgRol_Strony::TParametryPobytow p;
        p.Licznik = [](const TRekZdarzenie &r) { return r.Licznik2(); };
        p.JestPolem = [farm](std::int32_t id) { return farm->fieldById(id) != nullptr; };
        p.SN = machine->sn;
        Qarn_ROgRol_Strony::WyznaczPobytyWObszarach(reader.Zdarzenia, doKonca, od, p, visits);
        ASSERT_FALSE(visits.empty());
    }

    // The machine's implements as the report knows them: its virtual inputs, its RFID names and
    // the widths in centimetres (`skala` of the true widths).
    Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow kontekst(velmo::HttpConnection &http, double skala,
                                                        Qarn_EVObliczenia::ListaWejsc &defs)
    {
        const fleetsim::FarmModel *farm = server->fleet().farm();
        int m = 0;
        while (farm->machines()[std::size_t(m)].id != machine->id)
            ++m;
        std::map<std::int32_t, QString> rfid;
        std::map<QString, std::int32_t> widths;
        for (const fleetsim::FarmImplement &im : farm->implements()) {
            if (im.machine != m)
                continue;
            const QString name = QString::fromStdString(im.name);
            widths[name] = std::int32_t(std::lround(im.widthM * 100 * skala));
            if (im.rfid) {
                rfid[im.componentCode()] = name;
                rfid[im.rfidId] = name;
            } else {
                TRekBXML_WejscieWirtualne d;
                d.SN = machine->sn;
                d.NAZWA = name;
                d.I_LI = im.inputs;
                d.I_MA = fleetsim::kFarmInputMask;
                defs.push_back(d);
            }
        }
        Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k;
        k.ZnajdzPole = [farm](std::int32_t id) -> std::optional<Qarn_ROgRol_Przyrzady::TPolePrzyrzadow> {
            const fleetsim::FarmField *f = farm->fieldById(id);
            if (!f)
                return std::nullopt;
            double net = velmo::test::PowierzchniaPolaTestu(f->outline);
            for (const auto &c : f->cutOuts)
                net -= velmo::test::PowierzchniaPolaTestu(c);
            return Qarn_ROgRol_Przyrzady::TPolePrzyrzadow{velmo::test::PowierzchniaPolaTestu(f->outline), net};
        };
        const EVObliczenia::TObliczeniaZdarzen *events = bound.back().get();
        k.Okresy = [events, &defs](TDateTime od, TDateTime doKonca, Qarn_EVObliczenia::ListaOkresow &w) {
            return Qarn_EVObliczenia::OkresyPrzyrzadow(true, true, defs, nullptr, false, 14, od,
                                                       doKonca, *events, w);
        };
        k.NazwaKomponentu = [rfid](std::int32_t id) {
            const auto it = rfid.find(id);
            return it == rfid.end() ? QString() : it->second;
        };
        k.Szerokosc = [widths](const QString &n) {
            const auto it = widths.find(n);
            return it == widths.end() ? 0 : it->second;
        };
        k.IdPojazdu = machine->id;
        k.Kanal = Qarn_LiczPokrycie::KanalSerwera(http, dir.path() + QStringLiteral("/log/"), &dx);
        k.Kanal.Krok = [] { return false; };
        k.Komunikat = [](const QString &t) { ADD_FAILURE() << t.toStdString(); };
        return k;
    }

    // The simulated events of a session's first event and of the event after its last.
    std::pair<const fleetsim::EventRecord *, const fleetsim::EventRecord *>
    zdarzeniaSesji(const fleetsim::WorkSessionTruth &w)
    {
        const auto vd = server->fleet().day(machine->index, int(std::floor(w.start)));
        const fleetsim::EventRecord *a = nullptr, *b = nullptr;
        for (const fleetsim::EventRecord &e : vd->events) {
            if (!a && std::fabs(e.Czas - w.start) < kPkE2eSec / 2)
                a = &e;
            if (e.Czas > w.end + kPkE2eSec / 2) {
                b = &e;
                break;
            }
        }
        return {a, b};
    }

    // The session of the simulation that a stay is.
    const fleetsim::WorkSessionTruth *sesja(const TRekRolPodsObszar &s)
    {
        for (int d = first; d < first + kDni; ++d)
            for (const auto &w : truth(machine->index, d).workSessions)
                if (w.fieldId == s.IdPola && std::fabs(w.start - s.Czas) < kPkE2eSec)
                    return &w;
        return nullptr;
    }
};

} // namespace

TEST_F(EksploatacjaPokrycieE2e, StaysByImplementWithTheServersCoverage)
{
    Qarn_ROgRol_Strony::ListaPobytow visits;
    wczytajTydzien(visits);
    if (HasFatalFailure())
        return;
    const fleetsim::FarmModel *farm = server->fleet().farm();
    velmo::HttpConnection http;
    Qarn_EVObliczenia::ListaWejsc defs;
    Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k = kontekst(http, 1.0, defs);
    const std::size_t przed = server->log().entriesFor("QarnLiczPokrycie2").size();
    EXPECT_EQ(Qarn_ROgRol_Przyrzady::ObliczPracePrzyrzadow(visits, k), 200);
    // the week's stays lie within 31 days of the first: one request
    EXPECT_EQ(server->log().entriesFor("QarnLiczPokrycie2").size(), przed + 1);

    // one stay per session of a defined implement, each with the session's figures
    int sessions = 0, undefined = 0;
    std::set<std::int32_t> worked;
    for (int d = first; d < first + kDni; ++d)
        for (const auto &w : truth(machine->index, d).workSessions) {
            if (w.implement >= 0) {
                ++sessions;
                worked.insert(w.fieldId);
            } else {
                ++undefined;
            }
        }
    std::map<std::int32_t, TSumyPolaPokrycia> sums;
    int stays = 0;
    std::set<std::int32_t> headers;
    const TRekRolPodsObszar *header = nullptr;
    for (const auto &r : visits) {
        if (r->Rodzaj == Qarn_ROgRol_Strony::PoleNaglowek) {
            header = r.get();
            headers.insert(r->IdPola);
            continue;
        }
        if (r->Rodzaj != Qarn_ROgRol_Strony::PolePobyt)
            continue;
        ++stays;
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->IdPola, r->IdPola); // under its own field's header
        const fleetsim::WorkSessionTruth *w = sesja(*r);
        ASSERT_NE(w, nullptr) << "stay from " << r->Czas;
        ASSERT_GE(w->implement, 0);
        const fleetsim::FarmImplement &im = farm->implements()[std::size_t(w->implement)];
        SCOPED_TRACE(testing::Message() << "stay " << im.name << " from " << r->Czas);
        const TRekRolPodsumowanie &f = r->Rol;
        EXPECT_EQ(f.NazwaPrzyrzadu, QString::fromStdString(im.name));
        EXPECT_EQ(f.Szerokosc, std::lround(im.widthM * 100));
        // the period runs to the event that ends it: the first after the session's last (the
        // exit from the field, or the next implement's first event after the stop between)
        const auto [od, doKonca] = zdarzeniaSesji(*w);
        ASSERT_NE(od, nullptr);
        ASSERT_NE(doKonca, nullptr);
        EXPECT_NEAR(r->Czas + r->CzasTrwania, doKonca->Czas, kPkE2eSec);
        EXPECT_NEAR(f.Dystans, w->distanceM / 1000, 1e-5);
        const double a = f.Szerokosc * f.Dystans / 1000;
        EXPECT_NEAR(f.PowPrzyrzadu, a, 1e-9);
        const auto *field = farm->fieldById(r->IdPola);
        double net = velmo::test::PowierzchniaPolaTestu(field->outline);
        for (const auto &c : field->cutOuts)
            net -= velmo::test::PowierzchniaPolaTestu(c);
        EXPECT_NEAR(f.ProcentBez, std::min(100.0, a * 1e6 / velmo::test::PowierzchniaPolaTestu(field->outline)), 1e-9);
        EXPECT_NEAR(f.ProcentZ, std::min(100.0, a * 1e6 / net), 1e-9);
        EXPECT_NEAR(f.PowPokryta, w->coveredM2, 1e-2);
        EXPECT_NEAR(f.Efektywnosc, std::min(100.0, a * 100 / (w->coveredM2 / 10000)), 1e-6);
        EXPECT_EQ(f.Podsumowanie.PrzyrostMotogodzin(), doKonca->Motogodziny - od->Motogodziny);
        EXPECT_NEAR(f.Podsumowanie.ZuzycieLicznik(),
                    (doKonca->LicznikPaliwa - od->LicznikPaliwa) / 10.0, 0.05);
        TSumyPolaPokrycia &s = sums[r->IdPola];
        s.Motogodziny += f.Podsumowanie.PrzyrostMotogodzin();
        s.PaliwoCAN += f.Podsumowanie.ZuzycieLicznik();
        s.Paliwo += f.Podsumowanie.ZuzyciePoziom();
        s.PowZWykluczeniamiHa += net / 10000;
        s.PowPrzyrzadu += a;
        s.Dystans += w->distanceM / 1000;
    }
    EXPECT_EQ(stays, sessions); // the undefined pattern's stays are gone
    EXPECT_EQ(headers, worked);

    // the fields page: a branch per field, one stay row each, the summary text of its stays
    Qarn_ROgRol_Obszary::DrzewoObszarow tree;
    Qarn_ROgRol_Obszary::WierszePrzyrzadow rows;
    ASSERT_TRUE(Qarn_ROgRol_Obszary::BudujDrzewoObszarow(visits, tree, rows, {}));
    int branches = 0, stayRows = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto &n = tree[i];
        if (n.Poziom != Qarn_ROgRol_Obszary::PoziomPole)
            continue;
        ++branches;
        stayRows += int(n.Dzieci.size());
        for (const auto &c : n.Dzieci)
            EXPECT_EQ(c.Dzieci.size(), 13u);
        ASSERT_LT(i + 1, tree.size());
        const TSumyPolaPokrycia &s = sums[n.Pobyt->IdPola];
        // motor-hours as hours with hundredths, the hundredths truncated
        const int setne = s.Motogodziny / 60 * 100 + s.Motogodziny % 60 * 10 / 6;
        const QString want = QStringLiteral("Motogodziny: %1 / Zuż. paliwa (CAN): %2 L / Zuż. "
                                            "paliwa: %3 L / Pow. obszaru (z wykl): %4 ha / Pow. "
                                            "(szer. przyrządu): %5 ha / Dystans: %6 km")
                                     .arg(QString::asprintf("%d.%02d", setne / 100, setne % 100),
                                          QString::asprintf("%.2f", s.PaliwoCAN),
                                          QString::asprintf("%.2f", s.Paliwo),
                                          QString::asprintf("%.2f", s.PowZWykluczeniamiHa),
                                          QString::asprintf("%.2f", s.PowPrzyrzadu),
                                          QString::asprintf("%.2f", s.Dystans));
        EXPECT_EQ(tree[i + 1].Podsumowanie, want);
    }
    EXPECT_EQ(branches, int(worked.size()));
    EXPECT_EQ(stayRows, sessions);
}

TEST_F(EksploatacjaPokrycieE2e, WidthsOfTwoThirdsLowerTheEfficiencyAndUndefinedStaysStayOnRequest)
{
    Qarn_ROgRol_Strony::ListaPobytow visits;
    wczytajTydzien(visits);
    if (HasFatalFailure())
        return;
    velmo::HttpConnection http;
    Qarn_EVObliczenia::ListaWejsc defs;
    Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k = kontekst(http, 2.0 / 3, defs);
    k.NiezdefiniowaneWejscia = true;
    EXPECT_EQ(Qarn_ROgRol_Przyrzady::ObliczPracePrzyrzadow(visits, k), 200);
    int below = 0, undefinedStays = 0;
    for (const auto &r : visits) {
        if (r->Rodzaj != Qarn_ROgRol_Strony::PolePobyt)
            continue;
        if (r->RodzajPrzyrzadu == 0 && r->RodzajWejscia == 2) {
            ++undefinedStays;
            EXPECT_TRUE(r->Rol.NazwaPrzyrzadu.startsWith(QStringLiteral("Niezdefiniowane [")));
            EXPECT_EQ(r->Rol.PowPokryta, 0); // not sent
            continue;
        }
        const fleetsim::WorkSessionTruth *w = sesja(*r);
        ASSERT_NE(w, nullptr);
        const double a = r->Rol.Szerokosc * (w->distanceM / 1000) / 1000;
        const double want = std::min(100.0, a * 100 / (w->coveredM2 / 10000));
        EXPECT_NEAR(r->Rol.Efektywnosc, want, 1e-3);
        below += want < 100 ? 1 : 0;
    }
    EXPECT_GT(below, 0);
    int undefinedSessions = 0;
    for (int d = first; d < first + kDni; ++d)
        for (const auto &w : truth(machine->index, d).workSessions)
            undefinedSessions += w.implement < 0 ? 1 : 0;
    EXPECT_EQ(undefinedStays, undefinedSessions);
}

// The grouping over loopback: hand-placed stays of the machine on a worked field. A stay 31 days
// after the group's first shares its request, the 32nd day opens the next; a stay longer than 5
// days is never sent; a stay without movement is left out unless the option is ticked, and the
// positions n count it either way (the answer's NR are the positions sent).
TEST_F(EksploatacjaPokrycieE2e, RequestsGroupedByThirtyOneDaysWithPositionsOverAllStays)
{
    Qarn_ROgRol_Strony::ListaPobytow visits;
    wczytajTydzien(visits);
    if (HasFatalFailure())
        return;
    std::int32_t pole = 0;
    double d0 = 0;
    for (int d = first; d < first + kDni && !pole; ++d)
        for (const auto &w : truth(machine->index, d).workSessions) {
            pole = w.fieldId;
            d0 = w.start;
            break;
        }
    ASSERT_NE(pole, 0);
    velmo::HttpConnection http;
    Qarn_EVObliczenia::ListaWejsc defs;
    const Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k = kontekst(http, 1.0, defs);
    struct PkE2eGrupa
    {
        bool zerowe;
        std::set<int> nr;
        std::size_t zapytania;
    };
    for (const PkE2eGrupa &c : {PkE2eGrupa{false, {1, 4, 5}, 2}, PkE2eGrupa{true, {1, 2, 4, 5}, 2}}) {
        SCOPED_TRACE(c.zerowe ? "zero distances sent" : "zero distances left out");
        std::vector<Qarn_LiczPokrycie::TPobytPokrycia> p(5);
        const double start[5] = {d0, d0 + 5, d0 + 10, d0 + 31, d0 + 32};
        const double trwa[5] = {1.0 / 24, 1.0 / 24, 6, 1.0 / 24, 1.0 / 24};
        for (int i = 0; i < 5; ++i) {
            p[std::size_t(i)].IdPola = pole;
            p[std::size_t(i)].IdPojazdu = machine->id;
            p[std::size_t(i)].Czas = start[i];
            p[std::size_t(i)].CzasTrwania = trwa[i];
        }
        p[1].Ruch = 0;
        Qarn_LiczPokrycie::TOpcjePokrycia o;
        o.ZeroweDystanse = c.zerowe;
        const std::size_t przed = server->log().entriesFor("QarnLiczPokrycie2").size();
        QByteArray odpowiedz;
        EXPECT_EQ(Qarn_LiczPokrycie::WyslijLiczPokrycie(p, o, k.Kanal, odpowiedz), 200);
        EXPECT_EQ(server->log().entriesFor("QarnLiczPokrycie2").size(), przed + c.zapytania);
        std::set<int> nr;
        Qarn_LiczPokrycie::BlokiWyniku(odpowiedz, [&](int n, double, double) { nr.insert(n); });
        EXPECT_EQ(nr, c.nr);
    }
}

// The input lines of "Podsumowanie" for the farm machine: five implement rows per line, filled
// by the fields page between the page's lists and its input lines, against the week's sessions
// worked with each implement.
TEST_F(EksploatacjaPokrycieE2e, InputLinesCarryTheImplementRowsOfTheFieldsPage)
{
    Qarn_ROgRol_Strony::ListaPobytow visits;
    wczytajTydzien(visits);
    if (HasFatalFailure())
        return;
    const fleetsim::FarmModel *farm = server->fleet().farm();
    velmo::HttpConnection http;
    Qarn_EVObliczenia::ListaWejsc defs;
    Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k = kontekst(http, 1.0, defs);
    ASSERT_EQ(Qarn_ROgRol_Przyrzady::ObliczPracePrzyrzadow(visits, k), 200);
    int m = 0;
    while (farm->machines()[std::size_t(m)].id != machine->id)
        ++m;
    Qarn_EVObliczenia::ListaPrzyrzadow przyrzady;
    for (const fleetsim::FarmImplement &im : farm->implements()) {
        if (!im.rfid || im.machine != m)
            continue;
        TRekKompRolniczy r;
        r.SN = machine->sn;
        r.NAZWA = QString::fromStdString(im.name);
        r.idKomponentu = im.rfidId;
        przyrzady.push_back(r);
    }
    Qarn_ROgRol_Strony::TUstawieniaPodsumowan u;
    u.Wejscia = &defs;
    u.Przyrzady = &przyrzady;
    u.TP1 = 14;
    u.Zrodlo = 2;
    TGRekEV_PodsumowanieOgolne calosc;
    Qarn_EVObliczenia::ListaPodsumowan okresy;
    Qarn_ROgRol_Kierowca::PodsumujOkres(*bound.back(), u, {}, calosc, okresy,
                                        first + kDni - kPkE2eSec, first);

    Qarn_ROgRol_Wejscia::TLinieWejsc l;
    Qarn_ROgRol_Wejscia::TablicaLiniiWirtualnych(machine->sn, defs, przyrzady, l.Tablica);
    Qarn_ROgRol_Wejscia::UstalLinieWirtualne(l);
    Qarn_ROgRol_Wejscia::UstawPrzyrzady(l, 14);
    Qarn_ROgRol_Obszary::TParametryDrzewa p;
    p.Calosc = &calosc;
    p.Szerokosc = k.Szerokosc;
    Qarn_ROgRol_Obszary::DrzewoObszarow tree;
    ASSERT_TRUE(Qarn_ROgRol_Obszary::BudujDrzewoObszarow(visits, tree, l.Przyrzady, p));
    Qarn_ROgRol_Wejscia::TKontekstWejsc kw;
    kw.Podsumowanie = &calosc;
    kw.PaliwoCAN = true;

    // the week's work per RFID implement
    struct PkE2ePraca
    {
        double metry = 0, litry = 0, minuty = 0, dojazdy = 0;
        int sesje = 0, dzien = -1;
        std::int32_t szerokosc = 0;
    };
    std::map<QString, PkE2ePraca> praca;
    for (int d = first; d < first + kDni; ++d) {
        const fleetsim::DayTruth &t = truth(machine->index, d);
        for (const auto &w : t.workSessions) {
            if (w.implement < 0)
                continue;
            const fleetsim::FarmImplement &im = farm->implements()[std::size_t(w.implement)];
            // the counters of the RFID implements' lines (the virtual inputs' lines count the
            // input bits the reading marks, which this reading leaves unmarked)
            if (!im.rfid)
                continue;
            PkE2ePraca &pr = praca[QString::fromStdString(im.name)];
            if (pr.dzien != d)
                for (const fleetsim::DriveTruth &dr : t.drives)
                    pr.dojazdy += (dr.end - dr.start) * 1440;
            pr.dzien = d;
            ++pr.sesje;
            pr.metry += w.distanceM;
            pr.litry += w.canLitres;
            pr.minuty += w.engineMinutes;
            pr.szerokosc = std::int32_t(std::lround(im.widthM * 100));
        }
    }
    int sprawdzone = 0;
    for (const auto &item : Qarn_ROgRol_Wejscia::WierszeWejsc(l, kw)) {
        SCOPED_TRACE(item.Nazwa.toStdString());
        ASSERT_EQ(item.Dzieci.size(), 5u);
        EXPECT_EQ(item.Dzieci[4].Podpis, QStringLiteral("Powierzchnia (szer. przyrządu)"));
        const auto it = praca.find(item.Nazwa);
        if (it == praca.end())
            continue;
        const PkE2ePraca &pr = it->second;
        ++sprawdzone;
        const double minuty = item.Dzieci[0].Wartosc, litry = item.Dzieci[1].Wartosc;
        const double km = item.Dzieci[3].Wartosc, ha = item.Dzieci[4].Wartosc;
        // the line runs from the implement's first event to the first without it: its sessions
        // and at most the drives of the days it rode along on
        EXPECT_GE(minuty, pr.minuty - pr.sesje);
        EXPECT_LE(minuty, pr.minuty + pr.dojazdy + pr.sesje);
        EXPECT_NEAR(km, pr.metry / 1000, 1.0);
        EXPECT_NEAR(litry, pr.litry, 1.0);
        const double godziny = Qarn_RolnictwoObliczenia::SekundyNaMinuty(std::int32_t(minuty));
        EXPECT_NEAR(item.Dzieci[2].Wartosc, godziny != 0 ? litry / godziny : 0, 1e-9);
        // the worked area: the implement's width over the line's distance
        EXPECT_NEAR(ha, pr.szerokosc * km / 1000, 1e-9);
        EXPECT_GT(ha, 0);
    }
    EXPECT_EQ(sprawdzone, int(praca.size()));
}

// The same week read as a vehicle of another type than a farm machine: its stays are not split
// by implement and nothing is sent for coverage, each input line gets one implement row without
// a caption (it shows nothing), and the fields page still builds from the plain stays.
TEST_F(EksploatacjaPokrycieE2e, AnotherVehicleTypeHasOneEmptyImplementRowPerLineAndNoRequest)
{
    Qarn_ROgRol_Strony::ListaPobytow visits;
    wczytajTydzien(visits);
    if (HasFatalFailure())
        return;
    const std::size_t przed = server->log().entriesFor("QarnLiczPokrycie2").size();
    velmo::HttpConnection http;
    Qarn_EVObliczenia::ListaWejsc defs;
    const Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k = kontekst(http, 1.0, defs);
    ASSERT_FALSE(defs.empty());
    Qarn_ROgRol_Strony::TUstawieniaPodsumowan u;
    u.Wejscia = &defs;
    u.TP1 = 1;
    u.Zrodlo = 2;
    TGRekEV_PodsumowanieOgolne calosc;
    Qarn_EVObliczenia::ListaPodsumowan okresy;
    Qarn_ROgRol_Kierowca::PodsumujOkres(*bound.back(), u, {}, calosc, okresy,
                                        first + kDni - kPkE2eSec, first);
    Qarn_ROgRol_Wejscia::TLinieWejsc l;
    Qarn_ROgRol_Wejscia::TablicaLiniiWirtualnych(machine->sn, defs, {}, l.Tablica);
    Qarn_ROgRol_Wejscia::UstalLinieWirtualne(l);
    Qarn_ROgRol_Wejscia::UstawPrzyrzady(l, 1);
    Qarn_ROgRol_Obszary::TParametryDrzewa p;
    p.Calosc = &calosc;
    p.Szerokosc = k.Szerokosc;
    Qarn_ROgRol_Obszary::DrzewoObszarow tree;
    ASSERT_TRUE(Qarn_ROgRol_Obszary::BudujDrzewoObszarow(visits, tree, l.Przyrzady, p));
    EXPECT_FALSE(tree.empty());
    Qarn_ROgRol_Wejscia::TKontekstWejsc kw;
    kw.Podsumowanie = &calosc;
    const auto linie = Qarn_ROgRol_Wejscia::WierszeWejsc(l, kw);
    EXPECT_EQ(linie.size(), defs.size());
    for (const auto &item : linie) {
        SCOPED_TRACE(item.Nazwa.toStdString());
        ASSERT_EQ(item.Dzieci.size(), 1u);
        EXPECT_TRUE(item.Dzieci[0].Podpis.isEmpty());
        EXPECT_TRUE(Qarn_ROgRol_Wejscia::TekstPrzyrzadu(item.Dzieci[0], 0).isEmpty());
    }
    EXPECT_EQ(server->log().entriesFor("QarnLiczPokrycie2").size(), przed);
}
