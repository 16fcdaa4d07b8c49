// The web-map tracking window's hand-overs: points and routes of the page to a vehicle's in-cab
// terminal by its navigation kind, new corridors, orders, and the vehicle popup's reports and
// panels.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "maps/KontenerNagrywajacy.h"
#include "support/TestSupport.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace velmo::sledzenie;
using PV = TNW_OknoSledzeniaLogika::PoleceniePojazdu;

namespace {

// Date-time values count in days, so one second is 1/86400 of a day and `10 * kSekunda` is ten
// seconds.
constexpr double kSekunda = 1.0 / 86400.0;

// The terminal messaging panel as a list of what it was told.
struct Panel : IPanelKomunikacjiRQ
{
    // Holds just the calls whose order matters to the tests: show, choose vehicle, insert point,
    // insert route. The title, the text and the attachments land in their own fields, so a check
    // of this list says nothing about when they were set.
    QStringList zdarzenia;
    QStringList zalaczniki;
    QString tytul, tekst;
    std::vector<TPunktXY> trasa, posrednie;
    void Pokaz() override { zdarzenia << QStringLiteral("pokaz"); }
    void WybierzPojazd(std::int32_t sn) override { zdarzenia << QStringLiteral("sn %1").arg(sn); }
    // The count grows through DodajZalacznik, so a second hand-over in the same test finds the
    // first one's file and has to ask before replacing it.
    int LiczbaZalacznikow() const override { return int(zalaczniki.size()); }
    void WyczyscZalaczniki() override { zalaczniki.clear(); }
    void DodajZalacznik(const QString &p) override { zalaczniki << p; }
    void UstawTytul(const QString &t) override { tytul = t; }
    void UstawTekst(const QString &t) override { tekst = t; }
    void WstawPunkt(double szer, double dl) override
    {
        zdarzenia << QStringLiteral("punkt %1 %2").arg(szer).arg(dl);
    }
    void WstawTrase(const TPunktXY &s, const TPunktXY &k, const std::vector<TPunktXY> &t,
                    const std::vector<TPunktXY> &p) override
    {
        // Y is the latitude and goes first, X the longitude. The default number format drops
        // trailing zeros, so 52.0 and 21.0 come out as "52,21".
        zdarzenia << QStringLiteral("trasa %1,%2 %3,%4").arg(s.Y).arg(s.X).arg(k.Y).arg(k.X);
        trasa = t;
        posrednie = p;
    }
};

struct Edytor : IEdytorZlecenia
{
    // A test sets this by hand to pretend that the editor is on another map kind. UstawRodzajMapy
    // only notes the call and leaves this value alone.
    int rodzajMapy = 1;
    QStringList zdarzenia;
    void OdlozIWyczysc() override { zdarzenia << QStringLiteral("odloz"); }
    void ZacznijOdNowego() override { zdarzenia << QStringLiteral("odnowa"); }
    int RodzajMapy() const override { return rodzajMapy; }
    void UstawRodzajMapy(int r) override { zdarzenia << QStringLiteral("mapa %1").arg(r); }
    void UstawSzablonPTV(const QString &n) override { zdarzenia << QStringLiteral("szablon ") + n; }
    void UstawOptymalizacjePTV(std::int32_t w) override { zdarzenia << QStringLiteral("opt %1").arg(w); }
    void PierwszaStrona() override { zdarzenia << QStringLiteral("strona0"); }
    void NoweZlecenieZTrasy(const QByteArray &t, const QByteArray &x, std::int32_t d, std::int32_t c,
                            std::int32_t k, std::int32_t p, double, double) override
    {
        // The two texts fill %1 and %2 in one call, then each chained arg takes the lowest marker
        // still open, so the chain must keep the order of the markers. The two coordinates are
        // left out of the record, so the tests do not check them.
        zdarzenia << QStringLiteral("nowe %1|%2|%3|%4|kier %5|poj %6")
                             .arg(QString::fromLatin1(t), QString::fromLatin1(x))
                             .arg(d).arg(c).arg(k).arg(p);
    }
    void TrasaZlecenia(const QByteArray &w, const QByteArray &e, const QString &s, std::int32_t k,
                       std::int32_t p, std::int32_t c, std::int32_t d) override
    {
        zdarzenia << QStringLiteral("trasa %1|%2|%3|kier %4|poj %5|%6|%7")
                             .arg(QString::fromLatin1(w), QString::fromLatin1(e), s)
                             .arg(k).arg(p).arg(c).arg(d);
    }
    void Pokaz() override { zdarzenia << QStringLiteral("pokaz"); }
};

// The harness: real window logic wired to a recording page, a recording panel and answers that a
// test can change between calls. The callbacks hold the address of this object, so it has to stay
// where it was built. `l` is declared last and is therefore destroyed first, while everything its
// callbacks point at still exists.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    TKontenerNagrywajacy strona;
    QStringList komunikaty, pytania;
    // In these tests 1 leads to a .bcr file, 2 to a .sgc file, 0 is a terminal without navigation,
    // -1 a vehicle without a terminal and -2 an unknown answer. An id missing here answers -2 too.
    std::map<std::int32_t, std::int32_t> nawigacja; // vehicle id -> what the server answers
    // Counts every question put to the server, which lets a test prove that an answer was kept or
    // that a check stopped the work before asking.
    int zapytanSerwera = 0;
    bool tak = true, funkcja85 = true, panelJest = true;
    Panel panel;
    TDateTime teraz = 0;
    std::unique_ptr<TNW_OknoSledzeniaLogika> l;

    // `dodatki` runs after the defaults are in place and before the logic takes them over, so it
    // can add a service or replace one. Replacing `funkcja` also cuts the link to `funkcja85` of
    // this object. What the test's lambdas capture by reference must be declared before the Okno.
    explicit Okno(const std::function<void(TNW_OknoSledzeniaLogika::TUslugi &)> &dodatki = {})
    {
        // A fixed clock makes file names and report periods predictable: 2025-03-11 14:37:05
        // becomes "trasa-250311143705". The callback reads the field at each call, so a test can
        // move the time on.
        velmo::tryEncodeDateTime({2025, 3, 11, 14, 37, 5, 0}, teraz);
        TNW_OknoSledzeniaLogika::TUslugi u;
        u.teraz = [this] { return teraz; };
        u.funkcja = [this](int n) { return n != 85 || funkcja85; };
        u.komunikat = [this](const QString &t, const QString &c) { komunikaty << t + u'|' + c; };
        u.zapytaj = [this](const QString &q) {
            pytania << q;
            return tak;
        };
        u.rodzajNawigacji = [this](std::int32_t id) {
            ++zapytanSerwera;
            const auto it = nawigacja.find(id);
            return it == nawigacja.end() ? -2 : it->second;
        };
        u.okna.panelKomunikacjiRQ = [this]() -> IPanelKomunikacjiRQ * { return panelJest ? &panel : nullptr; };
        u.otworzStrone = [](const QString &) {};
        if (dodatki)
            dodatki(u);
        l = std::make_unique<TNW_OknoSledzeniaLogika>(strona, std::move(u));
        l->FormCreate(true, false);
        l->DocumentComplete();
        l->FPageReady = true;
        // Must come last: it drops the scripts recorded during start-up, so a later check that
        // Skrypty() is empty speaks about the test's own calls only.
        strona.WyczyscSkrypty();
    }
    // Adds a tracked vehicle and its navigation answer together. The numbers derive from the id:
    // vehicle 7 gets SN 1007 and first driver 507, which the expected texts below rely on. An `sn`
    // of -1 means "derive it", so 0 can still be passed as a real value.
    TRekPodgladuPojazdu &pojazd(std::int32_t id, std::int32_t rodzaj, std::int32_t sn = -1)
    {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = id;
        r->SN = sn == -1 ? 1000 + id : sn;
        r->CzasStanu = teraz - 10 * kSekunda;
        r->Kierowca1 = 500 + id;
        // The reference is taken before the move because `r` no longer owns the row afterwards.
        TRekPodgladuPojazdu &w = *r;
        l->FVehicles.Dodaj(std::move(r));
        l->FVehicles.Sortuj();
        nawigacja[id] = rodzaj;
        return w;
    }
    // Comparing the whole list, not just looking for one name, also shows that no extra file was
    // written. A folder that does not exist gives an empty list.
    QStringList plikiTemp() const
    {
        return QDir(TNW_OknoSledzeniaLogika::FolderTemp()).entryList(QDir::Files, QDir::Name);
    }
    // A missing file reads as empty, the same as a file without content, so the tests check its
    // presence separately.
    QByteArray plik(const QString &nazwa) const
    {
        QFile f(TNW_OknoSledzeniaLogika::FolderTemp() + nazwa);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The page's "GetCoordsAndAddress" as the bridge delivers it.
    void punkt(float szer, float dl, const QByteArray &adres)
    {
        strona.MapaGoogle().OnGetCoordsAndAddress(szer, dl, adres);
    }
};

const QString kPtvDom = QStringLiteral("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=Dom\r\n"
                                       "Vehicleprofile=car.dat\r\nSTATION1=Standort, 999999999\r\n"
                                       "[COORDINATES]\r\nSTATION1=2390691,6837796\r\n");
const QString kSygicDom = QStringLiteral("{\"polygon\":{\"lineString\":{\"points\":[{\"x\":2150000.0000,"
                                         "\"y\":5225000.0000}]}},\"stations\":[{\"polyIdx\":0,"
                                         "\"wayPointType\":\"DEST\"}]}");

} // namespace

// Runs one point through each pairing of navigation kind and template. The kind picks the file
// format, and a template whose NAV names the other format stops the hand-over.
TEST(NWTrasy, APointGoesToTheTerminalByItsNavigationKind)
{
    struct Przypadek
    {
        const char *nazwa;
        std::int32_t rodzaj;
        QString nawSzablonu;      // the chosen template's NAV ("" none)
        QString plik;             // the file written into temp/, "" none
        QString tresc;            // its exact content
        QString komunikat;        // the one message, "" none
        QStringList panel;        // what the panel was told
        QString tytul;
    };
    // The recorder joins text and caption with "|", so a message ending in "|" was shown with an
    // empty caption.
    const QString mismatch = QStringLiteral(
            "Wybrany szablon jest niezgodny z nawigacją pojazdu. Wybierz inny pojazd lub zmień szablon.|");
    // The panel is shown and the vehicle chosen before the template is compared, so the mismatch
    // cases have these two events as well. Kinds -1 and -2 stop earlier and leave the panel
    // untouched. Attaching a file chooses the vehicle once more, hence the third event in those
    // rows.
    const QStringList pokazany{QStringLiteral("pokaz"), QStringLiteral("sn 1007")};
    const Przypadek przypadki[] = {
        {"PTV without a template", 1, {}, QStringLiteral("punkt_Dom.bcr"), kPtvDom, {},
         pokazany + QStringList{QStringLiteral("sn 1007")}, QStringLiteral("Punkt: Dom")},
        {"PTV with a PTV template", 1, QStringLiteral("ptv"), QStringLiteral("punkt_Dom.bcr"), {}, {},
         pokazany + QStringList{QStringLiteral("sn 1007")}, QStringLiteral("Punkt: Dom")},
        {"Sygic", 2, {}, QStringLiteral("punkt_Dom.sgc"), kSygicDom, {},
         pokazany + QStringList{QStringLiteral("sn 1007")}, QStringLiteral("Punkt: Dom")},
        {"PTV with the Sygic template", 1, QStringLiteral("sygic"), {}, {}, mismatch, pokazany, {}},
        {"Sygic with the PTV template", 2, QStringLiteral("ptv"), {}, {}, mismatch, pokazany, {}},
        {"no navigation: a point block", 0, {}, {}, {}, {},
         pokazany + QStringList{QStringLiteral("punkt 52.25 21.5")}, QStringLiteral("Punkt: Dom")},
        {"no terminal", -1, {}, {}, {}, QStringLiteral("Pojazd nie ma przypisanego komunikatora|"), {}, {}},
        {"the server could not tell", -2, {}, {}, {},
         QStringLiteral("Nie można pobrać informacji o nawigacji pojazdu|"), {}, {}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new window for each case starts with an empty temp folder and no attachment, so no
        // case meets the replace question.
        Okno o;
        o.pojazd(7, p.rodzaj);
        o.l->FLastClickedVehicle = 7;
        if (!p.nawSzablonu.isEmpty())
            o.l->UstawSzablonPTV(QStringLiteral("NAME=Ciężki&PROFILE=truck&NAV=") + p.nawSzablonu);
        // Both numbers are exact in binary floating point, so widening them from float adds no
        // digits that would upset the exact file comparison.
        o.punkt(52.25f, 21.5f, "Dom");
        EXPECT_EQ(o.plikiTemp(), p.plik.isEmpty() ? QStringList() : QStringList{p.plik});
        if (!p.tresc.isEmpty()) {
            EXPECT_EQ(QString::fromLatin1(o.plik(p.plik)), p.tresc);
        }
        // The template's PROFILE=truck takes the place of the car.dat used without a template,
        // which is why this case has no full text to compare.
        if (p.nawSzablonu == u"ptv" && !p.plik.isEmpty()) {
            EXPECT_TRUE(o.plik(p.plik).contains("Vehicleprofile=truck.dat")) << o.plik(p.plik).toStdString();
        }
        EXPECT_EQ(o.komunikaty, p.komunikat.isEmpty() ? QStringList() : QStringList{p.komunikat});
        EXPECT_EQ(o.panel.zdarzenia, p.panel);
        EXPECT_EQ(o.panel.zalaczniki,
                  p.plik.isEmpty() ? QStringList() : QStringList{TNW_OknoSledzeniaLogika::FolderTemp() + p.plik});
        EXPECT_EQ(o.panel.tytul, p.tytul);
        // The text goes with an attached file only. A terminal without navigation gets a title and
        // a point block, but no text.
        EXPECT_EQ(o.panel.tekst, p.plik.isEmpty() ? QString() : QStringLiteral("Dom"));
    }
}

// Each precondition is broken in turn. Only the missing vehicle is reported; the other cases end
// without a message, a file or a panel event.
TEST(NWTrasy, NoPointWithoutAClickedVehicleTheFeatureOrThePanel)
{
    Okno o;
    o.pojazd(7, 1);
    o.punkt(52.25f, 21.5f, "Dom");
    EXPECT_EQ(o.komunikaty, QStringList{QStringLiteral("Nie wybrano pojazdu|Informacja")});
    EXPECT_EQ(o.zapytanSerwera, 0);

    o.komunikaty.clear();
    o.l->FLastClickedVehicle = 7;
    o.funkcja85 = false;
    o.punkt(52.25f, 21.5f, "Dom");
    EXPECT_TRUE(o.komunikaty.isEmpty()) << "without the feature: silently";
    o.funkcja85 = true;
    o.panelJest = false;
    o.punkt(52.25f, 21.5f, "Dom");
    // An explicit 0 bypasses the derived SN, giving a tracked vehicle that has no usable terminal
    // number.
    o.pojazd(8, 1, 0);
    o.l->FLastClickedVehicle = 8;
    o.panelJest = true;
    o.punkt(52.25f, 21.5f, "Dom");
    // These checks cover all the silent calls above at once, since nothing was cleared in between.
    EXPECT_TRUE(o.plikiTemp().isEmpty()) << "no panel, or an SN of 0: no file";
    EXPECT_TRUE(o.panel.zdarzenia.isEmpty());
    EXPECT_TRUE(o.komunikaty.isEmpty());
}

// The answer is kept in the vehicle's row unless it is -2, so one failed query does not fix the
// vehicle as unknown.
TEST(NWTrasy, TheNavigationKindIsAskedOnceAndAgainWhileUnknown)
{
    Okno o;
    o.pojazd(7, 1);
    o.pojazd(9, -2);
    EXPECT_EQ(o.l->RodzajNawigacji(7), 1);
    EXPECT_EQ(o.l->RodzajNawigacji(7), 1);
    EXPECT_EQ(o.zapytanSerwera, 1) << "a known kind is kept in the row";
    EXPECT_EQ(o.l->RodzajNawigacji(9), -2);
    o.nawigacja[9] = 2;
    EXPECT_EQ(o.l->RodzajNawigacji(9), 2) << "a failed query is asked again";
    // One question for vehicle 7 and two for vehicle 9. Vehicle 55 has no row, so it gets -2
    // without a question and the count stays at 3.
    EXPECT_EQ(o.zapytanSerwera, 3);
    EXPECT_EQ(o.l->RodzajNawigacji(55), -2) << "not tracked";
    EXPECT_EQ(o.zapytanSerwera, 3);
}

// The replace question depends on the panel already holding an attachment: the first point asks
// nothing, the second asks once. The answer decides the file and the text, while the title changes
// either way.
TEST(NWTrasy, ASecondPointAsksBeforeReplacingTheAttachedOne)
{
    for (const bool tak : {true, false}) {
        SCOPED_TRACE(tak);
        Okno o;
        o.pojazd(7, 2);
        o.l->FLastClickedVehicle = 7;
        o.punkt(52.25f, 21.5f, "Dom");
        o.tak = tak;
        o.punkt(50.0f, 19.0f, "Biuro");
        EXPECT_EQ(o.pytania,
                  QStringList{QStringLiteral("Do wiadomości jest już dołączona trasa. Czy zastąpić ją nową?")});
        const QString t = TNW_OknoSledzeniaLogika::FolderTemp();
        EXPECT_EQ(o.panel.zalaczniki,
                  QStringList{t + (tak ? QStringLiteral("punkt_Biuro.sgc") : QStringLiteral("punkt_Dom.sgc"))});
        EXPECT_EQ(o.panel.tekst, tak ? QStringLiteral("Biuro") : QStringLiteral("Dom"));
        EXPECT_EQ(o.panel.tytul, QStringLiteral("Punkt: Biuro")) << "the title follows the new point";
    }
}

TEST(NWTrasy, APointFileIsWrittenAnewAndItsNameStaysInTemp)
{
    Okno o;
    o.pojazd(7, 1);
    o.l->FLastClickedVehicle = 7;
    // an older, longer request of the same name: none of its keys survive
    QDir().mkpath(TNW_OknoSledzeniaLogika::FolderTemp());
    {
        // Opening for writing does not create folders, hence the mkpath before. The inner scope
        // closes the file, and so flushes it, before the point is written over it.
        QFile f(TNW_OknoSledzeniaLogika::FolderTemp() + QStringLiteral("punkt_Dom.bcr"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=Dom\r\nSTATION1=Standort, 999999999\r\n"
                "STATION2=Standort, 999999999\r\n[COORDINATES]\r\nSTATION1=1,2\r\nSTATION2=3,4\r\n"
                "[Station2Segmentcenters]\r\nPoint1=5,6,90\r\n");
    }
    o.punkt(52.25f, 21.5f, "Dom");
    // The complete text is compared, so a leftover STATION2 or segment section would show.
    EXPECT_EQ(QString::fromLatin1(o.plik(QStringLiteral("punkt_Dom.bcr"))), kPtvDom);

    struct Nazwa
    {
        QByteArray adres;
        QString plik;
    };
    // Slash, backslash, colon, the characters * ? " < > |, tab and newline each turn into "_",
    // while dots, commas and Polish letters stay. Without its slashes "../../etc/passwd" is a
    // plain file name. The address part is cut to 100 characters, so 300 x's leave 100 between
    // prefix and extension.
    const Nazwa nazwy[] = {
        {"ul. Długa 5/7, 00-001 Warszawa: brama", QStringLiteral("punkt_ul. Długa 5_7, 00-001 Warszawa_ brama.bcr")},
        {"../../etc/passwd", QStringLiteral("punkt_.._.._etc_passwd.bcr")},
        {"a\\b*c?d\"e<f>g|h\ti\nj", QStringLiteral("punkt_a_b_c_d_e_f_g_h_i_j.bcr")},
        {QByteArray(300, 'x'), QStringLiteral("punkt_") + QString(100, u'x') + QStringLiteral(".bcr")},
    };
    for (const Nazwa &n : nazwy) {
        SCOPED_TRACE(n.adres.toStdString());
        // With the list emptied, every name is handed over as a first attachment and the replace
        // question does not come up.
        o.panel.zalaczniki.clear();
        // The literals here are UTF-8, while the page hands over Windows-1250 bytes, so they are
        // converted first.
        o.punkt(52.25f, 21.5f, velmo::toCp1250(QString::fromUtf8(n.adres)));
        ASSERT_EQ(o.panel.zalaczniki.size(), 1);
        const QFileInfo f(o.panel.zalaczniki[0]);
        EXPECT_EQ(f.fileName(), n.plik);
        EXPECT_EQ(f.absolutePath(), QDir(TNW_OknoSledzeniaLogika::FolderTemp()).absolutePath());
        EXPECT_TRUE(f.exists());
    }
    // no address from the page nor the store: the coordinates name the point
    o.panel.zalaczniki.clear();
    // The coordinates are written with six decimals.
    o.punkt(52.25f, 21.5f, "");
    EXPECT_EQ(o.panel.tytul, QStringLiteral("Punkt: 52.250000, 21.500000"));
}

// Kinds 1 and 2 get a file named after the current time, kind 0 a route block without a file. The
// third number of each route point is its leg.
TEST(NWTrasy, ARouteGoesToTheTerminalAsAFileForItsNavigationOrAsARouteBlock)
{
    // two legs from the first waypoint over the second to the third
    const QByteArray trasa = "52.0,21.0,0;52.05,21.05,0;52.1,21.1,1;52.2,21.2,1";
    const QByteArray punkty = "52.0,21.0;52.1,21.1;52.2,21.2";
    struct Przypadek
    {
        const char *nazwa;
        std::int32_t rodzaj;
        QString nawSzablonu;
        QString plik, komunikat;
    };
    const Przypadek przypadki[] = {
        {"PTV", 1, {}, QStringLiteral("trasa-250311143705.bcr"), {}},
        {"Sygic", 2, QStringLiteral("sygic"), QStringLiteral("trasa-250311143705.sgc"), {}},
        {"PTV with the Sygic template", 1, QStringLiteral("sygic"), {},
         QStringLiteral("Wybrany szablon jest niezgodny z nawigacją pojazdu. Wybierz inny pojazd lub zmień szablon.|")},
        {"no terminal", -1, {}, {}, QStringLiteral("Pojazd nie ma przypisanego komunikatora|")},
        {"the server could not tell", -2, {}, {}, QStringLiteral("Nie można pobrać informacji o nawigacji pojazdu|")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Okno o;
        o.pojazd(7, p.rodzaj);
        o.l->FLastClickedVehicle = 7;
        if (!p.nawSzablonu.isEmpty())
            o.l->UstawSzablonPTV(QStringLiteral("NAME=Szablon&NAV=") + p.nawSzablonu);
        // The number after the two lists is the target: 2 is the terminal, 1 a new corridor.
        o.strona.MapaGoogle().OnGetRoute(trasa, punkty, 2, velmo::toCp1250(QStringLiteral("Łódź")));
        EXPECT_EQ(o.plikiTemp(), p.plik.isEmpty() ? QStringList() : QStringList{p.plik});
        EXPECT_EQ(o.komunikaty, p.komunikat.isEmpty() ? QStringList() : QStringList{p.komunikat});
        if (p.plik.isEmpty()) {
            // Unlike a point, a route that is refused does not even open the panel, including when
            // the template does not match.
            EXPECT_TRUE(o.panel.zdarzenia.isEmpty());
            continue;
        }
        EXPECT_EQ(o.panel.zalaczniki, QStringList{TNW_OknoSledzeniaLogika::FolderTemp() + p.plik});
        EXPECT_EQ(o.panel.tytul, QStringLiteral("Trasa: Łódź"));
        EXPECT_EQ(o.panel.tekst, QStringLiteral("Łódź"));
        // For a route file the vehicle is chosen first and the panel shown last, the reverse of
        // the route block further down.
        EXPECT_EQ(o.panel.zdarzenia, QStringList({QStringLiteral("sn 1007"), QStringLiteral("pokaz")}));
        const QByteArray b = o.plik(p.plik);
        if (p.rodzaj == 1) {
            // The name is written in Windows-1250: a3, f3, 64, 9f spell "Łódź". The plain d is
            // escaped as well, because a hex escape runs on over any hex digit and "\xf3d" would
            // be read as one character.
            EXPECT_TRUE(b.startsWith("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=\xa3\xf3\x64\x9f\r\n")) << b.left(60).toStdString();
            EXPECT_TRUE(b.contains("STATION3=Standort,999999999\r\n")) << "one station per waypoint";
            EXPECT_TRUE(b.contains("[Station3Segmentcenters]"));
        } else {
            EXPECT_TRUE(b.contains("\"wayPointType\":\"DEST\"")) << b.toStdString();
        }
    }

    // a terminal without navigation: the route block from the first to the last route point
    Okno o;
    o.pojazd(7, 0);
    o.l->FLastClickedVehicle = 7;
    o.strona.MapaGoogle().OnGetRoute(trasa, punkty, 2, "Kurs");
    EXPECT_TRUE(o.plikiTemp().isEmpty());
    EXPECT_EQ(o.panel.zdarzenia, QStringList({QStringLiteral("pokaz"), QStringLiteral("sn 1007"),
                                              QStringLiteral("trasa 52,21 52.2,21.2")}));
    EXPECT_EQ(o.panel.trasa.size(), 4u);
    // Both ends count as waypoints here, so three waypoints arrive as three.
    EXPECT_EQ(o.panel.posrednie.size(), 3u);
    EXPECT_EQ(o.panel.tytul, QStringLiteral("Kurs"));
    // data without "@" (the bridge's points part alone): no waypoints
    o.strona.MapaGoogle().OnGetRoute("", trasa, 2, "Kurs");
    // With the first list empty, the second is taken as the route itself. The panel still held
    // three waypoints from the call before, so the empty list below proves that this call reached
    // it.
    EXPECT_EQ(o.panel.trasa.size(), 4u);
    EXPECT_TRUE(o.panel.posrednie.empty());
}

// The vehicle and the feature are checked before the server is asked. Unlike the silent point, a
// route without the feature gives a message.
TEST(NWTrasy, ARouteNeedsAClickedVehicleTheFeatureAndAnAnswerToReplace)
{
    const QByteArray trasa = "52.0,21.0,0;52.1,21.1,0";
    Okno o;
    o.pojazd(7, 2);
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.1", 2, "A");
    EXPECT_EQ(o.komunikaty, QStringList{QStringLiteral("Nie wybrano pojazdu|")});
    o.komunikaty.clear();
    o.l->FLastClickedVehicle = 7;
    o.funkcja85 = false;
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.1", 2, "A");
    EXPECT_EQ(o.komunikaty, QStringList{QStringLiteral("Nie można otworzyć okna komunikacji. Brak uprawnień.|")});
    EXPECT_EQ(o.zapytanSerwera, 0);
    o.funkcja85 = true;
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.1", 3, "A");
    EXPECT_TRUE(o.plikiTemp().isEmpty()) << "another target does nothing";

    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.1", 2, "A");
    ASSERT_EQ(o.panel.zalaczniki.size(), 1);
    const QString pierwszy = o.panel.zalaczniki[0];
    o.tak = false;
    // Two seconds on, a new file would be called trasa-250311143707. With the same clock both
    // files would share one name, and the check of the attachment below could not tell them apart.
    o.teraz += 2 * kSekunda;
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.1", 2, "B");
    EXPECT_EQ(o.pytania.size(), 1);
    EXPECT_EQ(o.panel.zalaczniki, QStringList{pierwszy}) << "No keeps the attached route";
    // A refused route leaves the title alone, whereas a refused point still changes it.
    EXPECT_EQ(o.panel.tytul, QStringLiteral("Trasa: A"));
}

// `noweOkna` picks which of the two editors gets the corridor. The corridors are read again only
// when that editor reports that it stored something.
TEST(NWTrasy, ACorridorFromThePageGoesThroughTheCorridorEditorOfTheLogin)
{
    std::vector<TNowyKorytarz> stare, nowe;
    bool noweOkna = false, zapisz = true, funkcja64 = true;
    int przeladowan = 0;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        // This replaces the default, so only feature 64 can be switched off in this test.
        u.funkcja = [&](int n) { return n != 64 || funkcja64; };
        u.noweOkna = [&] { return noweOkna; };
        u.korytarzED = [&](const TNowyKorytarz &k) {
            stare.push_back(k);
            return zapisz;
        };
        u.okna.korytarzNW = [&](const TNowyKorytarz &k) {
            nowe.push_back(k);
            return zapisz;
        };
        u.korytarzeZmienione = [&] { ++przeladowan; };
    });
    const QByteArray trasa = "52.0,21.0,0;52.0,21.01,0;52.0,21.02,1;52.1,21.02,1";
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.0,21.02;52.05,21.02;52.1,21.02", 1, "Korytarz A");
    ASSERT_EQ(stare.size(), 1u);
    const TNowyKorytarz &k = stare[0];
    EXPECT_EQ(k.Tytul, QStringLiteral("Korytarz A"));
    EXPECT_DOUBLE_EQ(k.Start.Y, 52.0);
    EXPECT_DOUBLE_EQ(k.Koniec.Y, 52.1);
    // The first and last of the four waypoints are the ends, so two remain and the second of them
    // has latitude 52.05.
    ASSERT_EQ(k.Posrednie.size(), 2u);
    EXPECT_DOUBLE_EQ(k.Posrednie[1].Y, 52.05);
    EXPECT_FALSE(k.Trasa.empty());
    EXPECT_FALSE(k.PoczatkiOdcinkow.empty()) << "the stage boundaries go with the corridor";
    EXPECT_EQ(przeladowan, 1);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty()) << "corridors are not shown: nothing sent";

    noweOkna = true;
    o.l->Wyswietlanie.Mapa.Korytarze = true;
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.02", 1, "B");
    EXPECT_EQ(nowe.size(), 1u);
    EXPECT_EQ(stare.size(), 1u);
    EXPECT_EQ(przeladowan, 2);

    zapisz = false;
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.02", 1, "C");
    EXPECT_EQ(przeladowan, 2) << "not stored: nothing read again";
    funkcja64 = false;
    o.strona.MapaGoogle().OnGetRoute(trasa, "52.0,21.0;52.1,21.02", 1, "D");
    // The corridors B and C reached the new editor. D was stopped by the missing feature before
    // either editor was called.
    EXPECT_EQ(nowe.size(), 2u);
    EXPECT_EQ(o.komunikaty,
              QStringList{QStringLiteral("Nie można otworzyć okna edycji korytarzy. Brak uprawnień.|")});
}

// An order goes to the editor that already exists, after its present work is put aside, or else to
// a new one that starts afresh. The route of an order also looks at the map kind of the existing
// editor.
TEST(NWTrasy, PageRoutesBecomeOrdersInTheOrderEditor)
{
    Edytor istniejacy, nowy;
    bool jest = false;
    int zwolnien = 0;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.okna.edytorZlecenia = [&]() -> IEdytorZlecenia * { return jest ? &istniejacy : nullptr; };
        u.okna.nowyEdytorZlecenia = [&]() -> IEdytorZlecenia * { return &nowy; };
        u.okna.zwolnijEdytorZlecenia = [&] { ++zwolnien; };
    });
    o.pojazd(7, 1);
    // no vehicle clicked and no menu vehicle: vehicle 0 in a new editor that starts afresh
    o.strona.MapaGoogle().OnGetCommisionRoute("52,21", "Adres", 1200, 60, 52.0f, 21.0f);
    EXPECT_EQ(nowy.zdarzenia, QStringList({QStringLiteral("odnowa"),
                                           QStringLiteral("nowe 52,21|Adres|1200|60|kier 0|poj 0"),
                                           QStringLiteral("pokaz")}));
    // the menu vehicle with its first driver into the editor that exists
    jest = true;
    o.l->FMenuVehicle = 7;
    o.strona.MapaGoogle().OnGetCommisionRoute("r", "t", 1, 2, 52.0f, 21.0f);
    // Driver 507 is the first driver that the harness gave to vehicle 7.
    EXPECT_EQ(istniejacy.zdarzenia, QStringList({QStringLiteral("odloz"),
                                                 QStringLiteral("nowe r|t|1|2|kier 507|poj 7"),
                                                 QStringLiteral("pokaz")}));

    // the route of an order: the same map kind puts the order aside, another kind makes a new editor
    o.l->UstawSzablonPTV(QStringLiteral("NAME=Ciężki&NAV=ptv"));
    istniejacy.zdarzenia.clear();
    nowy.zdarzenia.clear();
    o.strona.MapaGoogle().OnGetCommRoute("w", "e", 30, 4000);
    // The steps shared by both paths, in the order required of the editor. Only the opening
    // differs: an existing editor puts its order aside and returns to the first page, a new one
    // starts afresh.
    const QStringList reszta{QStringLiteral("mapa 1"), QStringLiteral("szablon Ciężki"), QStringLiteral("opt 50"),
                             QStringLiteral("trasa w|e|Ciężki|kier 507|poj 7|30|4000"), QStringLiteral("pokaz")};
    EXPECT_EQ(istniejacy.zdarzenia, QStringList({QStringLiteral("odloz"), QStringLiteral("strona0")}) + reszta);
    istniejacy.rodzajMapy = 0;
    istniejacy.zdarzenia.clear();
    o.strona.MapaGoogle().OnGetCommRoute("w", "e", 30, 4000);
    EXPECT_TRUE(istniejacy.zdarzenia.isEmpty());
    // Counted over the whole test, so the earlier calls that reused the editor did not release it.
    // The replaced editor is released without receiving a single call.
    EXPECT_EQ(zwolnien, 1);
    EXPECT_EQ(nowy.zdarzenia, QStringList{QStringLiteral("odnowa")} + reszta);
}

// No editor callback is set at all, so both calls have to return normally and without a message.
TEST(NWTrasy, OrdersWithoutAnOrderEditorOnlyTrace)
{
    Okno o;
    o.strona.MapaGoogle().OnGetCommisionRoute("r", "t", 1, 2, 52.0f, 21.0f);
    o.strona.MapaGoogle().OnGetCommRoute("w", "e", 30, 4000);
    EXPECT_TRUE(o.komunikaty.isEmpty());
}

// The animation window needs both `noweOkna` and `trasaNW`; with either one off the report goes to
// the main map.
TEST(NWPopupPojazdu, ReportsGoToTheAnimationWhenChosenElseToTheMainMap)
{
    struct Wywolanie
    {
        QString okno;
        std::int32_t id;
        // Empty for the plain report, which carries no period.
        std::optional<TOkresRaportu> okres;
    };
    std::vector<Wywolanie> w;
    bool noweOkna = true, trasaNW = true;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.noweOkna = [&] { return noweOkna; };
        u.trasaNW = [&] { return trasaNW; };
        u.okna.animacjaTrasy = [&](std::int32_t id, std::optional<TOkresRaportu> k) {
            w.push_back({QStringLiteral("animacja"), id, k});
        };
        u.okna.mapaGlowna = [&](std::int32_t id, std::optional<TOkresRaportu> k) {
            w.push_back({QStringLiteral("mapa"), id, k});
        };
    });
    o.pojazd(7, 1);
    // Both 0 and -1 stand for "no menu vehicle".
    for (const std::int32_t brak : {0, -1}) {
        o.l->FMenuVehicle = brak;
        o.l->WykonajPolecenie(PV::Raport);
        o.l->WykonajPolecenie(PV::Raport24h);
    }
    EXPECT_TRUE(w.empty()) << "no menu vehicle: nothing";

    TDateTime dzis = 0, dobaTemu = 0;
    velmo::tryEncodeDateTime({2025, 3, 11, 0, 0, 0, 0}, dzis);
    // A day before 14:37:05 on 11 March is 14:37:05 on 10 March, cut down to the full hour: 14:00.
    velmo::tryEncodeDateTime({2025, 3, 10, 14, 0, 0, 0}, dobaTemu);
    o.l->FMenuVehicle = 7;
    o.l->WykonajPolecenie(PV::Raport);
    o.l->WykonajPolecenie(PV::Raport24h);
    o.l->WykonajPolecenie(PV::RaportDzis);
    trasaNW = false;
    o.l->WykonajPolecenie(PV::RaportDzis);
    trasaNW = true;
    noweOkna = false;
    // the page's "showAnimationRaport": typ 1 today, 2 the last 24 hours, 3 the report
    o.strona.MapaGoogle().OnShowAnimationRaport(9, 3);
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].okno, QStringLiteral("animacja"));
    EXPECT_FALSE(w[0].okres);
    ASSERT_TRUE(w[1].okres);
    // The tolerance is in days: 1e-9 is less than a tenth of a millisecond.
    EXPECT_NEAR(w[1].okres->Od, dobaTemu, 1e-9) << "from the whole hour a day ago";
    EXPECT_NEAR(w[1].okres->Do, o.teraz, 1e-9);
    ASSERT_TRUE(w[2].okres);
    EXPECT_NEAR(w[2].okres->Od, dzis, 1e-9);
    EXPECT_EQ(w[3].okno, QStringLiteral("mapa")) << "the new route window not chosen";
    EXPECT_EQ(w[4].okno, QStringLiteral("mapa"));
    EXPECT_EQ(w[4].id, 9);
    // A report asked for by the page also makes its vehicle the menu vehicle, even though 9 was
    // not added as a tracked one.
    EXPECT_EQ(o.l->FMenuVehicle, 9);
}

// The commands of the menu and the calls of the page end in the same services, which receive the
// SN and not the vehicle id. An untracked vehicle is passed over without a message, a missing
// feature is reported.
TEST(NWPopupPojazdu, PanelsAndTheNoteForATrackedVehicleWithTheirFeatures)
{
    QStringList w;
    bool funkcja84 = true, funkcja85 = true;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.funkcja = [&](int n) { return n == 84 ? funkcja84 : n != 85 || funkcja85; };
        u.notatkaPojazdu = [&](std::int32_t sn) { w << QStringLiteral("notatka %1").arg(sn); };
        u.panelSMS = [&](std::int32_t sn) { w << QStringLiteral("sms %1").arg(sn); };
    });
    // Any value but 0 will do: the check at the end needs to see it reset.
    o.pojazd(7, 1).CzasNotatki = 3;
    o.l->FMenuVehicle = 7;
    o.l->WykonajPolecenie(PV::Notatka);
    o.l->WykonajPolecenie(PV::SMS);
    o.l->WykonajPolecenie(PV::KomunikacjaRQ);
    o.strona.MapaGoogle().OnShowVehicleNote(7);
    o.strona.MapaGoogle().OnSendSMSMessageToVehicle(55); // not tracked
    funkcja84 = false;
    o.strona.MapaGoogle().OnSendSMSMessageToVehicle(7);
    funkcja85 = false;
    o.l->WykonajPolecenie(PV::KomunikacjaRQ);
    EXPECT_EQ(w, QStringList({QStringLiteral("notatka 1007"), QStringLiteral("sms 1007"),
                              QStringLiteral("notatka 1007")}));
    // Only the first communication command reached the panel; the second came after feature 85 was
    // switched off.
    EXPECT_EQ(o.panel.zdarzenia, QStringList({QStringLiteral("pokaz"), QStringLiteral("sn 1007")}));
    EXPECT_EQ(o.l->FVehicles.Pojazd(7)->CzasNotatki, 0) << "the note is read again";
    EXPECT_EQ(o.komunikaty, QStringList({QStringLiteral("Nie można otworzyć okna SMS. Brak uprawnień.|"),
                                         QStringLiteral("Nie można otworzyć okna komunikacji. Brak uprawnień.|")}));
    EXPECT_TRUE(o.l->PolecenieDostepne(PV::Notatka));
    EXPECT_FALSE(o.l->PolecenieDostepne(PV::Raport)) << "no report window: disabled";
}
