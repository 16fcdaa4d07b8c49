/*
 * Builds the tracking windows over made-up data and registers them as named shots. The larger
 * builders take the same path: services are answered by lambdas, vehicle records are filled
 * through their setters, and the window is then set to the wanted page or selection. Some timers
 * are stopped or stepped by hand so that the picture holds still. podgladGrupowy() keeps its
 * vehicle base and states in static objects, since the window can ask for them after the function
 * has returned. pulpitSledzenia() runs the following logic against a scripted desktop, then paints
 * the grabbed group view over the left of the result.
 */
#include "tracking/ui/TrackingShots.h"

#include "core/Cp1250.h"
#include "core/MakraKlawiszy.h"
#include "core/PoleLE.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVDane.h"
#include "platform/FakeDesktop.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/detail/RPTOpcje.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "tracking/SledzenieMapaWew.h"
#include "tracking/ui/ListaSMW.h"
#include "tracking/ui/OpcjeOgonow.h"
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"
#include "tracking/ui/ParametryAnimacji.h"
#include "tracking/ui/PojazdUstalIkone.h"
#include "tracking/ui/PojazdVL.h"
#include "tracking/ui/SMW_Opcje.h"
#include "tracking/ui/SledzenieAlarmow.h"
#include "tracking/ui/SledzenieMapaZewnetrzna.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace velmo {

namespace {

// The vehicle list with a handful of vehicles in the states a dispatcher sees every day.
class TPodgladListySMW : public QWidget
{
public:
    // Makes the data logic, the list logic over it and the screen over that, in this order, as
    // each is given the one before. With no vehicle base, name cache or relay state behind the
    // services, what the list shows comes from the lambdas and from the records filled by hand in
    // the loop.
    TPodgladListySMW()
    {
        using namespace sledzenie;
        const TDateTime teraz = velmo::now();
        TSledzenieMapaWewLogika::TUslugi u;
        u.baza = []() -> const TOWarstwaBaz * { return nullptr; };
        u.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
        u.wlaczOdpytywanie = [] {};
        u.dzwiek = [](const QString &) {};
        u.teraz = [teraz] { return teraz; };
        m_dane = std::make_unique<TSledzenieMapaWewLogika>(u);
        m_dane->Tworzenie = false;
        // The ids must cover the loop below, which uses the result of Pojazd(i + 1) directly.
        m_dane->UstawPojazdy({1, 2, 3, 4, 5, 6});
        TListaSMWLogika::TUslugi l;
        l.teraz = [teraz] { return teraz; };
        l.przerwaSMS = [] { return 0; };
        l.tekst = [](const QString &k) {
            static const QHash<QString, QString> t{{QStringLiteral("kol1"), QStringLiteral("Pojazd")},
                                                    {QStringLiteral("kol2"), QStringLiteral("Parametry / adres")},
                                                    {QStringLiteral("kol3"), QStringLiteral("Stan")},
                                                    {QStringLiteral("StanAktywny"), QStringLiteral("Aktywny")},
                                                    {QStringLiteral("StanCzuwania"), QStringLiteral("Czuwanie")}};
            return t.value(k);
        };
        l.czasyRuchu = [](std::int32_t id) -> std::optional<TCzasyRuchu> {
            if (id == 4)
                return std::nullopt;
            // Vehicle 5 gets 200, 30, 150 and 5; vehicle 4 has left above with no times.
            return TCzasyRuchu{100 + 20 * id, 15 * (id % 3), 200 - 10 * id, 5 * (id % 2)};
        };
        l.stanKierowcy = [](std::int32_t k) -> std::optional<TCzasyKierowcy> {
            if (k == 0)
                return std::nullopt;
            return TCzasyKierowcy{250, 320, 45, 0, 0.25};
        };
        l.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t k) {
            // The first driver written below is 1201; any other number, such as the 1202 of the
            // first vehicle's second driver, gives the other name.
            return k == 1201 ? QStringLiteral("Jan Kowalski") : QStringLiteral("Piotr Nowak");
        };
        l.trzyWartosci = [](std::int32_t id, std::int32_t &m, std::int32_t &t, std::int32_t &d) {
            m = 120000 + id * 1000;
            t = 121000 + id * 1000;
            d = 0;
            return true;
        };
        m_lista = std::make_unique<TListaSMWLogika>(*m_dane, l);

        struct Pojazd
        {
            const char *nazwa, *rejestracja, *adres;
            int tryb, satelity, napiecie, t1, t2;
            double paliwo;
            int minut;
        };
        const Pojazd pojazdy[] = {
                {"Scania 01", "PO 1234A", "Poznań, Głogowska 120", 1, 9, 92, 4, 255, 312.4, 2},
                {"Volvo 07", "WX 55821", "Warszawa, Aleje Jerozolimskie 44", 1, 2, 79, 255, 255, 0, 1},
                {"MAN Chłodnia", "GD 7711", "Gdańsk, Elbląska 5", 2, 7, 90, 252, 3, 188.0, 35},
                {"DAF 12", "KR 40021", "Kraków, Nowohucka 1", 3, 0, 95, 255, 255, 96.6, 600},
                {"Iveco Daily", "WR 3330", "Wrocław, Legnicka 58", 1, 11, 88, 255, 255, 54.0, 4},
                {"Renault Master", "", "Łódź, Piotrkowska 200", 4, 6, 91, 255, 255, 0, 12},
        };
        for (int i = 0; i < 6; ++i) {
            TRekPodgladuPojazdu *p = m_dane->Pojazd(i + 1);
            const Pojazd &d = pojazdy[i];
            p->SN = 5000 + i;
            // The name is kept as Cp1250 bytes, so the UTF-8 literal is converted: the ł of "MAN
            // Chłodnia" is two bytes in UTF-8 and one here. The registrations are plain ASCII and
            // can be copied as they are.
            p->Nazwa = velmo::toCp1250(QString::fromUtf8(d.nazwa));
            p->Rejestracja = d.rejestracja;
            p->Adres = QString::fromUtf8(d.adres);
            p->PolaInfo = {2, 3, 6, 7};
            p->KST6Bit11 = i % 2 == 0;
            p->Kierowca2 = i == 0 ? 1202 : 0;
            p->Obszary = i < 3 ? QStringLiteral("Baza główna") : QString();
            p->RejestracjaSerwera = QString::fromLatin1(d.rejestracja);
            p->CzasStanu = teraz - d.minut / 1440.0;
            TRekZdarzenieStare &s = p->Stan;
            s.UstawIdZdarzenia(i + 1);
            s.UstawStan2(std::uint8_t(d.tryb));
            s.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(d.satelity));
            s.UstawStanJazdy(d.satelity > 0 ? 1 : 0);
            // Degrees and minutes in one number: 52 degrees 24 minutes.
            s.UstawSzerokoscDDMM(5224);
            s.UstawDlugoscDDMM(1655);
            s.UstawPredkosc(std::uint8_t(i * 17));
            s.UstawWejscia(i == 2 ? 0 : 1);
            s.UstawOBR(i == 2 ? 0 : 1100 + 100 * i);
            s.UstawNapiecieVM(std::uint8_t(d.napiecie));
            s.UstawNapiecieVR(std::uint8_t(d.napiecie - 4));
            s.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, d.t1);
            s.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetTR2, d.t2);
            s.UstawPaliwoBDZ(d.paliwo);
            s.UstawLL(123456 + 1700 * i);
            s.UstawOP(26001 + i % 3);
            // the first driver's own word of the state
            s.zapisz<std::int16_t>(TRekZdarzenieStare::kOffsetS, i == 4 ? 0 : 1201);
            s.zapisz<std::uint32_t>(TRekZdarzenieStare::kOffset168, 0x3A3C2F30u);
            // two input icons, the second blinking
            p->Wejscia[0] = 10;
            p->Wejscia[8] = 1;
            // The first, third and fifth vehicles get a second group of entries, starting at 36
            // and laid out like the one at 0.
            if (i % 2 == 0) {
                p->Wejscia[36] = 1;
                p->Wejscia[36 + 8] = 2;
            }
            // The second vehicle alone carries a message, dated seven minutes ago.
            if (i == 1) {
                TRekKomunikatDoWyswietlenia k;
                k.Nazwa = "Alarm";
                k.Komunikat.CZ = teraz - 7 / 1440.0;
                k.Komunikat.TR = "Napad - przycisk";
                k.Kolor = kolorRGB(255, 230, 230);
                k.KolorTekstu = kolorRGB(180, 0, 0);
                k.AB = 1 | 2 | 4 | 8;
                p->Komunikaty.push_back(k);
            }
            if (i == 3)
                p->Notatka = QStringLiteral("Przegląd w czwartek\r\nKlucze u portiera");
        }
        // A still picture can catch just one blink phase, so the phase is fixed here.
        m_lista->FazaMigania = true;
        m_lista->SledzonyId = 3;
        // Comes after the records and the followed id are in place, so the order is worked out
        // from finished data.
        m_lista->PrzebudujKolejnosc();

        auto *uklad = new QVBoxLayout(this);
        uklad->setContentsMargins(0, 0, 0, 0);
        auto *ekran = new TEkranSMW(*m_lista, this);
        // l was passed on without a move, so its text function is still there to share.
        ekran->Model().Tekst = l.tekst;
        ukladsmw::Kolejnosc k = ukladsmw::DomyslnaKolejnosc(true);
        ekran->UstawKolumny(k, ukladsmw::DomyslneSzerokosci());
        ekran->selectRow(4);
        uklad->addWidget(ekran);
        setWindowTitle(QStringLiteral("Lista pojazdów"));
        resize(1500, 400);
    }

private:
    // Declared before m_lista, which works on it: members are destroyed in reverse order, so the
    // list logic goes first.
    std::unique_ptr<sledzenie::TSledzenieMapaWewLogika> m_dane;
    std::unique_ptr<sledzenie::TListaSMWLogika> m_lista;
};

} // namespace

// The parameter group view over six vehicles in everyday states: driving, a weak battery and no
// fix, standby, the SMS mode, a vehicle silent for days, and input icons.
QWidget *podgladGrupowy()
{
    using namespace sledzenie;
    const TDateTime teraz = velmo::now();
    // Static, because the window returned below keeps a lambda that hands out its address.
    static TOWarstwaBaz baza;
    // Also static for the lookup lambda. Map entries do not move when others are added, so a
    // pointer given out by the lookup stays valid, and a second call assigns into the same six
    // entries.
    static std::map<std::int32_t, TStanPojazdu> przekaznik;
    struct Pojazd
    {
        const char *nazwa, *adres;
        int tryb, satelity, napiecie, predkosc;
        double paliwo, minut;
    };
    const Pojazd pojazdy[] = {
            {"Scania 01", "Poznań, Głogowska 120", 1, 9, 92, 74, 312.4, 0.3},
            {"Volvo 07", "Warszawa, Al. Jerozolimskie 44", 1, 2, 79, 0, 41.0, 1.5},
            {"MAN Chłodnia", "Gdańsk, Elbląska 5", 2, 7, 90, 0, 188.0, 35},
            {"DAF 12", "Kraków, Nowohucka 1", 3, 0, 95, 0, 96.6, 600},
            {"Iveco Daily", "Wrocław, Legnicka 58", 1, 11, 88, 52, 54.0, 4},
            {"Renault Master", "Łódź, Piotrkowska 200", 4, 6, 91, 0, 0, 45 * 1440.0},
    };
    std::vector<TRekPojazdSerwera> lista;
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 6; ++i) {
        TRekPojazdSerwera v;
        v.ID = i + 1;
        v.SN = 5000 + i;
        v.Nazwa = velmo::toCp1250(QString::fromUtf8(pojazdy[i].nazwa));
        lista.push_back(v);
        ids.push_back(i + 1);
        const Pojazd &d = pojazdy[i];
        TStanPojazdu w;
        w.IdPojazdu = i + 1;
        w.SN = v.SN;
        TRekZdarzenieStare &st = w.Stan;
        st.UstawIdZdarzenia(i + 1);
        // The ages are in minutes: 0.3 is 18 seconds, 45 * 1440 is 45 days.
        st.UstawCzas(teraz - d.minut / 1440.0);
        st.UstawCzasOdbioru(teraz - d.minut / 1440.0);
        st.UstawStan2(std::uint8_t(d.tryb));
        st.UstawWersjaUrz(30);
        st.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(d.satelity));
        // Needs at least three satellites here, so the Volvo with two and the DAF with none count
        // as having no fix.
        st.UstawStanJazdy(d.satelity > 2 ? 1 : 0);
        st.UstawSzerokoscDDMM(5224);
        st.UstawDlugoscDDMM(1655);
        st.UstawPredkosc(std::uint8_t(d.predkosc));
        st.UstawNapiecieVM(std::uint8_t(d.napiecie));
        st.UstawPaliwo1(d.paliwo);
        st.UstawOP(std::int16_t(26001 + i % 3));
        // The braces zero the block, as the lines below set just a few of its entries.
        TBlokStanow ikony{};
        ikony[0] = 10;
        ikony[8] = 1;
        if (i % 2 == 0) {
            ikony[36] = 1;
            ikony[36 + 8] = 2;
            ikony[36 + 33] = 1;
        }
        st.BlokStanow = ikony;
        przekaznik[i + 1] = w;
    }
    // Built once the list is complete; the lambda below gives the window a pointer to this object.
    baza.ZbudujBaze(lista, {}, false);
    TSledzenieMapaZewnetrznaLogika::TUslugi d;
    d.baza = [] { return static_cast<const TOWarstwaBaz *>(&baza); };
    d.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
        auto it = przekaznik.find(id);
        return it == przekaznik.end() ? nullptr : &it->second;
    };
    d.wlaczOdpytywanie = [] {};
    d.teraz = [teraz] { return teraz; };
    d.pokazLokalizacje = [] { return true; };
    d.pasek = [](const QString &) {};
    d.adresLokalny = [](double, double) { return QString(); };
    TOSledzenieMapaZewnetrzna::TUslugi u;
    u.zarejestrowane = false;
    u.rodzajMapyZew = [] { return QString(); };
    // Captured by value: the local vector is gone once this function returns, while the window
    // keeps the lambda.
    u.wszystkie = [ids] { return ids; };
    auto *w = new TOSledzenieMapaZewnetrzna(d, u);
    w->resize(TOSledzenieMapaZewnetrzna::kSzerokosc, 640);
    w->show();
    w->WybierzWszystkie();
    // The addresses go in after the selection, when the window has its records; a vehicle without
    // one is passed over.
    for (int i = 0; i < 6; ++i)
        if (TRekPodgladuPojazdu *p = w->Dane().Pojazd(i + 1))
            p->Adres = QString::fromUtf8(pojazdy[i].adres);
    // Keeps a timed refresh from touching the addresses just written.
    w->TiRefresh.stop();
    w->Ekran->selectRow(1);
    return w;
}

// The one-vehicle window over a vehicle with measurements, data items and two terminal items,
// on one of its pages.
QWidget *oknoPojazdu(int strona)
{
    TPojazdVLLogika::TUslugi u;
    // A fixed noon instead of the current time, so the dates worked out from it are the same on
    // every run.
    const TDateTime teraz = 46000.5;
    u.teraz = [teraz] { return teraz; };
    u.pojazdBazy = [](std::int32_t) {
        return std::optional<TPojazdVLLogika::TDaneBazy>(TPojazdVLLogika::TDaneBazy{
                1005, QStringLiteral("Ciężarówka 05 - Kraków"), QStringLiteral("KR 5505C"),
                QStringLiteral("biały"), QStringLiteral("MAN TGX")});
    };
    u.stanPojazdu = [teraz](std::int32_t) {
        TStanPojazdu w;
        w.IdPojazdu = 5;
        w.SN = 1005;
        TRekZdarzenieStare &s = w.Stan;
        s.UstawStan2(1);
        s.UstawWersjaUrz(60);
        s.UstawCzasOdbioru(teraz - 95.0 / 86400.0);
        s.UstawSzerokoscDDMM(5003);
        s.UstawSzerokoscUlamek(6342);
        s.UstawDlugoscDDMM(1956);
        s.UstawDlugoscUlamek(1088);
        s.UstawLL(284311);
        s.UstawOP(26002);
        s.zapisz<std::uint8_t>(TRekZdarzenieStare::kOffsetStanJazdy, 1);
        velmo::le::zapisz<std::int32_t>(w.BlokP7.data(), 7);
        std::uint8_t *o = w.BlokP7.data() + PomoceEV::kOffsetObszaruDanych;
        // Items are packed from offset 16 as an id byte followed by its n value bytes. For an id
        // other than 1 with n = 2, the id would lie at 16, the values 11 and 12 at 17 and 18, and
        // the next id at 19.
        std::size_t p = 16;
        for (int id : {1, 33, 9, 56}) {
            const int n = PomoceEV::WartoscZTablicyPozycji(id);
            if (n <= 0)
                continue;
            o[p] = std::uint8_t(id);
            for (int i = 1; i <= n; ++i)
                o[p + std::size_t(i)] = std::uint8_t(id == 1 ? 0x25 : 10 + i);
            p += 1 + std::size_t(n);
        }
        // Written last, when the end is known: the offset just past the last item. It has to fit
        // into one byte.
        o[0] = std::uint8_t(p);
        TRekKomunikatTerminala k;
        k.CZ = teraz - 5.0 / 1440.0;
        k.TR = velmo::toCp1250(QStringLiteral("Jestem na rozładunku"));
        w.Komunikaty.push_back(k);
        // The same record is reused for the second message, so what is not set again carries over
        // from the first. 725 minutes before noon is 23:55 of the previous day.
        k.CZ = teraz - 725.0 / 1440.0;
        k.TR = velmo::toCp1250(QStringLiteral("Wyjazd z bazy"));
        k.ID = 2;
        w.Komunikaty.push_back(k);
        return std::optional<TStanPojazdu>(w);
    };
    u.komunikaty = [](const TStanPojazdu &w, std::vector<TRekKomunikatDoWyswietlenia> &l) {
        for (const TRekKomunikatTerminala &k : w.Komunikaty) {
            TRekKomunikatDoWyswietlenia e;
            e.Komunikat = k;
            // ID 2, set on the second message above, picks the status name, its own colour and AB
            // 0; other messages take the second choices.
            e.Nazwa = velmo::toCp1250(k.ID == 2 ? QStringLiteral("Status") : QStringLiteral("Wiadomość"));
            e.Kolor = k.ID == 2 ? velmo::kolorRGB(220, 235, 255) : velmo::kKolorBialy;
            e.AB = k.ID == 2 ? 0 : 1;
            l.push_back(e);
        }
    };
    u.kierowca = [](std::int32_t, std::int32_t) { return QStringLiteral("Nowak Jan"); };
    u.obszar = [](const TRekZdarzenieStare &) { return QStringLiteral("Baza Kraków"); };
    auto *w = new TOPojazdVL(std::move(u));
    // Matches the IdPojazdu of the state above; the lambdas ignore the id they are asked for.
    w->UstawPojazd(5);
    w->Opis->setPlainText(QStringLiteral("Ciągnik siodłowy, trasy krajowe."));
    // One timer step run by hand, so the picture does not depend on the timer firing.
    w->Tim500msTimer();
    w->Strony->setCurrentIndex(strona);
    return w;
}

// The scripted desktop while the group view follows a vehicle on the outside map program: the
// group view at the left, the program docked beside it with the imported frame, and the group's
// vehicles painted over its map.
QWidget *pulpitSledzenia()
{
    using namespace sledzenie;
    const QSize ekran(1280, 1024);
    TSledzenieKlawiszowe::TKonfiguracja konf;
    konf.Okno = QStringLiteral("Mapa Polski");
    konf.PlikEXE = QStringLiteral("mapa");
    konf.PlikEksportu = velmo::programPath(QStringLiteral("sciezkap.trk"));
    konf.KLAWImportStart = QStringLiteral("i");
    konf.KLAWImportOK = QStringLiteral("o");
    velmo::FakeDesktop::MapProgram m;
    // The fake program is set up from the same configuration the follower gets, so that the title
    // and the key macros agree on both sides; otherwise the loop below could run to its limit
    // without finding the frame.
    m.commandLine = konf.PlikEXE;
    m.mainTitle = konf.Okno;
    m.importStart = velmo::parseKeyMacro(konf.KLAWImportStart, true);
    m.importOk = velmo::parseKeyMacro(konf.KLAWImportOK, true);
    velmo::FakeDesktop pulpit(ekran, m);
    // Global pointers to a local object: both are reset before the function returns, as pulpit is
    // destroyed there.
    velmo::setDesktopControl(&pulpit);
    velmo::setKeySynth(&pulpit);

    static TOWarstwaBaz baza;
    static std::map<std::int32_t, TStanPojazdu> przekaznik;
    struct Pojazd
    {
        const char *nazwa;
        double szer, dl;
        int tryb, predkosc, kurs;
    };
    const Pojazd pojazdy[] = {
            {"Scania 01", 52.4064, 16.9252, 1, 74, 80},
            {"Volvo 07", 52.4180, 16.8890, 1, 0, 0},
            {"MAN Chłodnia", 52.3990, 16.9620, 2, 0, 0},
            {"DAF 12", 52.3960, 16.8700, 3, 0, 0},
            {"Iveco Daily", 52.4110, 16.9450, 1, 52, 200},
            {"Renault Master", 52.4015, 16.9050, 4, 33, 300},
    };
    std::vector<TRekPojazdSerwera> lista;
    std::vector<std::int32_t> ids;
    const TDateTime teraz = velmo::now();
    for (int i = 0; i < 6; ++i) {
        TRekPojazdSerwera v;
        v.ID = i + 1;
        v.SN = 6000 + i;
        v.Nazwa = velmo::toCp1250(QString::fromUtf8(pojazdy[i].nazwa));
        lista.push_back(v);
        ids.push_back(i + 1);
        TStanPojazdu w;
        w.IdPojazdu = i + 1;
        TRekZdarzenieStare &st = w.Stan;
        st.UstawIdZdarzenia(i + 1);
        st.UstawCzas(teraz);
        st.UstawCzasOdbioru(teraz);
        st.UstawStan2(std::uint8_t(pojazdy[i].tryb));
        st.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(6 + i));
        st.UstawStanJazdy(1);
        st.UstawPredkosc(std::uint8_t(pojazdy[i].predkosc));
        st.UstawKurs(std::int16_t(pojazdy[i].kurs));
        int dd = 0, u = 0;
        // Splits degrees into whole degrees and minutes, and the rest of the minute: 52.4064 is 52
        // degrees 24.384 minutes, so dd becomes 5224 and the 0.384 goes to u.
        Robocze::StopnieNaDDMM(pojazdy[i].szer, dd, u);
        st.UstawSzerokoscDDMM(std::int16_t(dd));
        st.UstawSzerokoscUlamek(std::int16_t(u));
        Robocze::StopnieNaDDMM(pojazdy[i].dl, dd, u);
        st.UstawDlugoscDDMM(std::int16_t(dd));
        st.UstawDlugoscUlamek(std::int16_t(u));
        przekaznik[i + 1] = w;
    }
    baza.ZbudujBaze(lista, {}, false);
    TSledzenieMapaZewnetrznaLogika::TUslugi d;
    d.baza = [] {
        return static_cast<const TOWarstwaBaz *>(&baza);
    };
    d.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
        auto it = przekaznik.find(id);
        return it == przekaznik.end() ? nullptr : &it->second;
    };
    d.wlaczOdpytywanie = [] {
    };
    d.teraz = [teraz] {
        return teraz;
    };
    d.pokazLokalizacje = [] {
        return false;
    };
    d.pasek = [](const QString &) {
    };
    d.adresLokalny = [](double, double) {
        return QString();
    };
    TSledzenieMapaZewnetrznaLogika grupa(d);
    grupa.NiePokazane = false;
    grupa.DodajPojazdy(ids);

    TParametryAnimacji par;
    par.ObliczObszar(ekran);
    TSledzenieKlawiszowe::TUslugi s;
    // par is captured by reference, which holds because the logic using it is local too and
    // declared later, so it is destroyed first.
    s.parametry = [&par] {
        return &par;
    };
    s.konfiguracja = [konf] {
        return konf;
    };
    // Waits are skipped, so the scripted run takes no real time for them.
    s.czekaj = [](int) {
    };
    s.miejsceOkna = [] {
        // Leaves 302 pixels at the left for the group view and ends at the right edge, 302 + 978 =
        // 1280.
        return QRect(302, 0, 978, 1024);
    };
    s.naWierzch = [] {
    };
    // No clock is started; the loop below makes the import steps itself.
    s.zegarImportu = [](bool) {
    };
    s.status = [](const QString &) {
    };
    s.ekran = [ekran] {
        return ekran;
    };
    s.tekst = [](const QString &k) {
        return k == QStringLiteral("SkrAkt")    ? QStringLiteral("AKT")
               : k == QStringLiteral("SkrCzuw") ? QStringLiteral("CZU")
                                                : QString();
    };
    s.teraz = [teraz] {
        return teraz;
    };
    TSledzenieKlawiszowe sl(grupa, s);
    sl.Animacja = true;
    sl.Sledzony = 1;
    // A pass makes at most one import step and then one following step. The loop ends when the
    // state is 3 and the frame has been found, or after 80 passes, so a run that does not get
    // there still returns.
    for (int t = 0; t < 80 && !(sl.Stan == 3 && sl.Ramka.Znaleziona()); ++t) {
        if (sl.KrokImportu_)
            sl.KrokImportu();
        sl.KrokSledzenia();
    }
    // A separate copy, since the group view is painted into it below.
    QImage obraz = pulpit.screen().copy();

    // the group view itself in its place at the left, following
    std::unique_ptr<QWidget> okno(podgladGrupowy());
    // okno owns this window and deletes it on return; just its picture is used.
    okno->resize(TOSledzenieMapaZewnetrzna::kSzerokosc, ekran.height());
    if (auto *g = qobject_cast<TOSledzenieMapaZewnetrzna *>(okno.get())) {
        g->sbAnim1->setChecked(true);
        g->sbSkala->setEnabled(true);
    }
    // Undoes the two settings from the start while pulpit still exists.
    velmo::setDesktopControl(nullptr);
    velmo::setKeySynth(nullptr);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter p(&obraz);
        p.drawPixmap(0, 0, okno->grab());
    }
    okno->close();
    auto *l = new QLabel;
    l->setObjectName(QStringLiteral("PulpitSledzenia"));
    l->setPixmap(QPixmap::fromImage(obraz));
    l->resize(ekran);
    return l;
}

void registerTrackingShots()
{
    registerShot(QStringLiteral("PulpitSledzeniaMapaZewnetrzna"), [] { return pulpitSledzenia(); });
    // the telemetry window's map options with the arrows and the alarm labels off
    registerShot(QStringLiteral("TORPTOpcje"), [] {
        auto *d = new TORPTOpcje;
        TRekOpcjeRTM o;
        o.ustawPrzelacznik(TRekOpcjeRTM::StrzalkiKierunku, false);
        o.ustawPrzelacznik(TRekOpcjeRTM::EtykietyAlarmow, false);
        d->Pokaz(o);
        return d;
    });
    // The position in this array is passed on as the page index, so the order has to follow the
    // window's pages.
    const char *strony[] = {"Opis", "Info", "Dane", "Pomiary", "RQ1", "Zaaw"};
    for (int i = 0; i < 6; ++i)
        registerShot(QStringLiteral("TOPojazdVL_") + QString::fromLatin1(strony[i]),
                     [i] { return oknoPojazdu(i); });
    registerShot(QStringLiteral("ListaSMW"), [] { return new TPodgladListySMW(); });
    registerShot(QStringLiteral("TOSledzenieMapaZewnetrzna"), [] { return podgladGrupowy(); });
    registerShot(QStringLiteral("TOSledzenieAlarmow"), [] {
        auto *w = new TOSledzenieAlarmow();
        // The timer is stopped and the sound replaced, so that the checks happen where they are
        // called below and nothing is played.
        w->Timer1.stop();
        w->dzwiek = [] {};
        auto &l = w->Logika();
        // The third value shares a bit with the state sent for that vehicle: 0x2 for vehicle 2
        // lies within its 0x3.
        l.WczytajPojazdy({{1, QStringLiteral("Scania 01"), 0x1},
                          {2, QStringLiteral("Volvo 07"), 0x3},
                          {3, QStringLiteral("MAN Chłodnia"), 0x4}});
        // three alarms found at three checks; the oldest acknowledged
        l.NowyStanPojazdu(3, 0x4);
        l.SprawdzAlarmy();
        // Done while vehicle 3 is the only one to have reported, so index 0 can mean no other
        // alarm.
        l.Potwierdz(0);
        l.NowyStanPojazdu(1, 0x1);
        l.NowyStanPojazdu(2, 0x2);
        l.SprawdzAlarmy();
        // the blink phase on: the new lines red
        while (!l.FazaMigania())
            l.Tik();
        // With the timer stopped the window has to be refreshed by hand.
        w->Odswiez();
        w->resize(520, 200);
        return w;
    });
    registerShot(QStringLiteral("TOOpcjeOgonow"), [] {
        auto *w = new TOOpcjeOgonow();
        w->Opcje.Dlugosc = 390;
        w->Opcje.PostojeBrak = false;
        w->Opcje.PostojeWybranego = true;
        return w;
    });
    registerShot(QStringLiteral("TOOpcjeWyroznianiaPostoju"),
                 [] { return new TOOpcjeWyroznianiaPostoju(); });
    registerShot(QStringLiteral("TOSMW_Opcje"), [] { return new TOSMW_Opcje(); });
    registerShot(QStringLiteral("TOParametryAnimacji"), [] {
        auto *w = new TOParametryAnimacji();
        w->FormShow();
        return w;
    });
    registerShot(QStringLiteral("TOPojazdUstalIkone"), [] {
        auto *w = new TOPojazdUstalIkone();
        // The last two arguments receive the icon packed into two words, here in the dialog's own
        // logic.
        Robocze::IkonaPojazduKoduj(velmo::kolorRGB(5, 178, 198), velmo::kKolorBialy, 1,
                                   w->Logika.Slowo1, w->Logika.Slowo2);
        return w;
    });
}

} // namespace velmo
