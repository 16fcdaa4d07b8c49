// The orders report's own scanner of order and result files against the core's IniScanner: the
// values it finds for the report's keys, and the rows both readings make, are the same for every
// form of file (line ends, blanks, twin keys and sections, case, code page bytes, a BOM, lines
// that are no ini), and for the benchmark's files with random damage.
#include "core/Cp1250.h"
#include "core/IniScanner.h"
#include "orders/NW_RaportZlecenDane.h"
#include "orders/OrderReportScanner.h"
#include "planning/PodgladZlecenDokument.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

namespace {

using velmo::OrderReportKey;

// "yymmddhhnnss;yymmddhhnnss;lat;lon;speed;block" with fuel (19) and distance (21) counters.
QByteArray skWartosc(const QByteArray &czas, quint32 paliwo, quint32 metry)
{
    // The block begins as 16 zero bytes with 26 in the first one, which is the size of the
    // finished block: 16 bytes plus two counters of five bytes each, a tag byte and a four-byte
    // number. Adding a counter here changes that sum.
    QByteArray blok(16, '\0');
    blok[0] = char(26);
    blok += char(19);
    // The highest byte goes in first: 1000 is 0x3E8, so the four bytes are 00 00 03 E8. The
    // distance below is laid out the same way.
    for (int i = 3; i >= 0; --i)
        blok += char((paliwo >> (8 * i)) & 0xFF);
    blok += char(21);
    for (int i = 3; i >= 0; --i)
        blok += char((metry >> (8 * i)) & 0xFF);
    // Both time fields get the same text. The 26 bytes become 52 hex digits, which keeps the whole
    // value ASCII, so a case that needs a code page letter has to add one itself.
    return czas + ';' + czas + ";52,229676;21,012229;54;" + blok.toHex().toUpper();
}

// From this value to the next the time goes from 10:00 to 14:30, the fuel from 1000 to 1350 and
// the distance from 50000 to 212000. The cases below search for these exact bytes in order to
// replace them.
const QByteArray kSkStart = skWartosc("261229100000", 1000, 50000);
const QByteArray kSkKoniec = skWartosc("261229143000", 1350, 212000);

QByteArray skZlecenie()
{
    // Day 46385 is 29 December 2026 in TDateTime's count, the same day as the 261229 in the order
    // number, and .25 is 06:00. The first Arrival has a decimal comma and the second a dot, so
    // both signs are read even in the plain case.
    return "[MAIN]\r\nDriverId=5\r\nVehicleId=123\r\nDate=46385.25\r\nCommisionNo=0007/261229\r\n"
           "RouteDistance=250\r\n[ETAP1]\r\nName="
           + velmo::toCp1250(u"Załadunek")
           + "\r\nNumber=1\r\nAddress=" + velmo::toCp1250(u"Łódź, Piotrkowska 1")
           + "\r\nArrival=46385,5\r\n[ETAP2]\r\nName=Rozladunek\r\nNumber=2\r\nAddress=Kutno\r\n"
             "Arrival=46385.75\r\n";
}

QByteArray skWynik()
{
    // CommId joins the vehicle, the day and the number of the order in skZlecenie: 123, 261229 and
    // 7. The second section has no Arrival line, so a missing key is part of even the unchanged
    // file.
    return "[MAIN]\r\nCommId=123-261229-7\r\n[ETAP1]\r\nStart=" + kSkStart
           + "\r\nArrival=" + kSkStart + "\r\nEnd=" + kSkStart + "\r\nActArrival=" + kSkStart
           + "\r\n[ETAP2]\r\nStart=" + kSkStart + "\r\nEnd=" + kSkKoniec
           + "\r\nActArrival=" + kSkKoniec + "\r\n";
}

QByteArray skZamien(QByteArray t, const QByteArray &co, const QByteArray &na)
{
    // Each occurrence is replaced, also inside a longer word: "Arrival=" with the start value
    // matches the tail of the ActArrival line too. A search text that isn't found leaves the file
    // as it was and nothing reports it, so after a change to skZlecenie or skWynik the search
    // texts of the cases have to be checked against them.
    return t.replace(co, na);
}

// The scanner's answers for the report's keys against IniScanner's: the same sections in the
// same order and, for each key, the same presence and bytes. False when the scanner declined.
bool skTeSameWartosci(const QByteArray &plik, const std::string &co)
{
    velmo::OrderReportScanner skaner;
    // A declined file is no failure here; nothing is compared and the caller decides what the
    // refusal means.
    if (!skaner.scan(plik))
        return false;
    const velmo::IniScanner ini(plik);
    EXPECT_EQ(skaner.sectionCount(), ini.sectionCount()) << co;
    // With different counts the loop would ask one scanner for sections it doesn't have. The
    // answer is still true, because it says that the scanner took the file, not that the values
    // matched; mismatches are reported through EXPECT_EQ.
    if (skaner.sectionCount() != ini.sectionCount())
        return true;
    // The loop starts at -1, the place of keys standing above the first section header. It has no
    // name, so the name checks begin at 0.
    for (qsizetype s = -1; s < ini.sectionCount(); ++s) {
        if (s >= 0) {
            EXPECT_EQ(skaner.sectionName(s), ini.sectionName(s)) << co << " section " << s;
            EXPECT_EQ(skaner.findSection(ini.sectionName(s)), ini.findSection(ini.sectionName(s)))
                    << co;
        }
        // The cast relies on the enumerators of OrderReportKey running from 0 to
        // kOrderReportKeyCount - 1 without gaps.
        for (int k = 0; k < velmo::kOrderReportKeyCount; ++k) {
            const auto klucz = OrderReportKey(k);
            QByteArrayView a, b;
            const bool jestA = skaner.value(s, klucz, a);
            const bool jestB = ini.value(s, velmo::orderReportKeyName(klucz), b);
            // Presence is compared apart from the bytes: QByteArrayView takes a null and an empty
            // view as equal, so the byte comparison alone would let an absent key pass for an
            // empty value.
            EXPECT_EQ(jestA, jestB) << co << " section " << s << " key " << k;
            EXPECT_EQ(a, b) << co << " section " << s << " key " << k;
        }
    }
    for (const char *nazwa : {"MAIN", "main", "ETAP1", "Etap2", "ETAP3", ""})
        EXPECT_EQ(skaner.findSection(nazwa), ini.findSection(nazwa)) << co << " " << nazwa;
    return true;
}

struct SkOdczyt
{
    std::vector<TCommisionRec> rows;
    TRaportZlecenDane::TWynik zlecenia, wyniki;
};

// Runs one whole reading over files held in memory. With ogolny true the core reader is used
// throughout; with false the report's own scanner reads the files it accepts and the rest go to
// the core reader.
SkOdczyt skCzytaj(bool ogolny, const std::vector<std::pair<QByteArray, QByteArray>> &zlecenia,
                  const std::vector<std::pair<QByteArray, QByteArray>> &wyniki,
                  const QList<QByteArray> &lista)
{
    // The functions answer from the id alone, so both readings get the same names. Vehicle 999 is
    // the one id the first function turns down; the damaged files use it for every ninth order.
    TRaportZlecenDane dane(NW_RaportZlecenDane::TZrodla{
            [](std::int32_t id) { return id != 999; },
            [](std::int32_t id) { return QStringLiteral("Pojazd %1").arg(id); },
            [](std::int32_t id) {
                return QStringLiteral("Kierowca %1").arg(id);
            }});
    dane.CzytnikOgolny = ogolny;
    SkOdczyt o;
    // Orders are read first and results after them, on the same object. The rows are fetched last
    // so that they hold what both passes brought.
    o.zlecenia = dane.CzytajZlecenia(velmo::test::podglad::strumien(zlecenia));
    o.wyniki = dane.CzytajWyniki(velmo::test::podglad::strumien(wyniki), lista);
    o.rows = dane.Zlecenia();
    return o;
}

// Texts equal and of the same kind (a null text is an absent value, an empty one an empty value).
void skTekst(const QString &a, const QString &b, const std::string &co, const char *pole)
{
    EXPECT_EQ(a, b) << co << " " << pole;
    EXPECT_EQ(a.isNull(), b.isNull()) << co << " " << pole;
}

void skTeSameWiersze(const SkOdczyt &a, const SkOdczyt &b, const std::string &co)
{
    for (const auto &[x, y] : {std::pair{&a.zlecenia, &b.zlecenia}, {&a.wyniki, &b.wyniki}}) {
        EXPECT_EQ(x->przeczytane, y->przeczytane) << co;
        EXPECT_EQ(x->pominiete, y->pominiete) << co;
        EXPECT_EQ(x->bledne, y->bledne) << co;
        EXPECT_EQ(x->bledy, y->bledy) << co;
    }
    // ASSERT leaves this helper before the loop can index past the shorter list. It needs a
    // function returning void, and the calling test goes on after it.
    ASSERT_EQ(a.rows.size(), b.rows.size()) << co;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        // Rows are paired by position, so the same rows in a different order count as a
        // difference.
        const TCommisionRec &x = a.rows[i], &y = b.rows[i];
        const std::string w = co + " row " + std::to_string(i);
        skTekst(x.OrderKey, y.OrderKey, w, "OrderKey");
        skTekst(x.CommisionNo, y.CommisionNo, w, "CommisionNo");
        skTekst(x.SortKey, y.SortKey, w, "SortKey");
        skTekst(x.VehicleName, y.VehicleName, w, "VehicleName");
        skTekst(x.DriverName, y.DriverName, w, "DriverName");
        EXPECT_EQ(x.Uid, y.Uid) << w;
        EXPECT_EQ(x.VehicleId, y.VehicleId) << w;
        EXPECT_EQ(x.DriverId, y.DriverId) << w;
        EXPECT_EQ(x.Status, y.Status) << w;
        EXPECT_EQ(x.StageCount, y.StageCount) << w;
        EXPECT_EQ(x.DoneCount, y.DoneCount) << w;
        EXPECT_EQ(x.Start, y.Start) << w;
        EXPECT_EQ(x.End, y.End) << w;
        EXPECT_EQ(x.FuelUsed, y.FuelUsed) << w;
        EXPECT_EQ(x.Distance, y.Distance) << w;
        EXPECT_EQ(x.PlannedDistance, y.PlannedDistance) << w;
        ASSERT_EQ(x.Stages.size(), y.Stages.size()) << w;
        for (std::size_t j = 0; j < x.Stages.size(); ++j) {
            const TCommisonStageRec &e = x.Stages[j], &f = y.Stages[j];
            const std::string we = w + " stage " + std::to_string(j);
            EXPECT_EQ(e.Number, f.Number) << we;
            EXPECT_EQ(e.PlannedArrival, f.PlannedArrival) << we;
            EXPECT_EQ(e.ActualTime, f.ActualTime) << we;
            EXPECT_EQ(e.Status, f.Status) << we;
            skTekst(e.Address, f.Address, we, "Address");
            skTekst(e.Name, f.Name, we, "Name");
            skTekst(e.StartText, f.StartText, we, "StartText");
            skTekst(e.ArrivalText, f.ArrivalText, we, "ArrivalText");
            skTekst(e.EndText, f.EndText, we, "EndText");
        }
    }
}

// An order file and its result file read by both readings.
void skPorownaj(const QByteArray &zlecenie, const QByteArray &wynik, const std::string &co)
{
    // The return values aren't used: if the scanner declines a file, its values go uncompared
    // here, but the rows below are still checked, as that file then reaches them through the core
    // reader.
    skTeSameWartosci(zlecenie, co + " (order)");
    skTeSameWartosci(wynik, co + " (result)");
    const QList<QByteArray> lista = {"ZleceniaRaporty\\261229;123-7.ini"};
    skTeSameWiersze(skCzytaj(false, {{"123-7.ini", zlecenie}}, {{"123-7.ini", wynik}}, lista),
                    skCzytaj(true, {{"123-7.ini", zlecenie}}, {{"123-7.ini", wynik}}, lista), co);
}

// Every case passes two checks: whether the scanner takes the files, and whether both readings
// agree on values and rows. Code page letters are accepted in values but declined in key and
// section names, while a non-breaking space around a section name is trimmed and accepted. Files
// that end up skipped belong here too, since the readings must also agree on what they reject and
// why.
TEST(RaportZlecenSkaner, EveryFormOfAFileReadsAsTheCoreIniReaderReadsIt)
{
    const QByteArray z = skZlecenie(), w = skWynik();
    const QByteArray nbsp = "\xA0";
    // each case changes the order file, the result file or both; `przyjety` says whether the
    // report's scanner takes the changed files itself (else they go to IniScanner)
    const struct
    {
        const char *co;
        QByteArray zlecenie, wynik;
        // True means that both files are taken. In the cases marked false, the order and the
        // result file each hold a letter that the scanner declines.
        bool przyjety;
    } przypadki[] = {
            {"as written", z, w, true},
            {"LF only", skZamien(z, "\r\n", "\n"), skZamien(w, "\r\n", "\n"), true},
            {"CR only", skZamien(z, "\r\n", "\r"), skZamien(w, "\r\n", "\r"), true},
            {"CR LF, LF, CR and LF CR mixed",
             skZamien(skZamien(z, "Number=1\r\n", "Number=1\n\r"), "Name=Rozladunek\r\n",
                      "Name=Rozladunek\r"),
             skZamien(w, "[ETAP2]\r\n", "[ETAP2]\n\n\r\r"), true},
            {"no line end at the end", z.chopped(2), w.chopped(2), true},
            {"blanks around = and names, tabs, leading blanks",
             skZamien(skZamien(z, "VehicleId=123", "  VehicleId \t=\t 123  "), "[ETAP1]",
                      " [ ETAP1 ]\t"),
             skZamien(w, "CommId=", "CommId =   "), true},
            {"vertical tab and form feed trimmed as blanks",
             skZamien(z, "Address=Kutno", "Address=\vKutno\f"),
             skZamien(w, "[ETAP1]", "\f[ETAP1]\v"), true},
            {"the code page's non-breaking space trimmed",
             skZamien(z, "Address=Kutno", "Address=" + nbsp + "Kutno " + nbsp),
             skZamien(w, "CommId=123-261229-7", "CommId=" + nbsp + "123-261229-7"), true},
            {"twin keys: the first counts",
             skZamien(z, "Number=2\r\n", "Number=2\r\nNUMBER=5\r\nnumber=6\r\nAddress=Drugi\r\n"),
             skZamien(w, "End=" + kSkKoniec, "End=" + kSkKoniec + "\r\nEnd=" + kSkStart), true},
            {"a twin section continues the first",
             z + "[MAIN]\r\nVehicleId=124\r\nRouteDistance=7\r\n[etap1]\r\nStart=" + kSkStart
                     + "\r\nNumber=9\r\n",
             w + "[Etap1]\r\nEnd=" + kSkKoniec + "\r\n[main]\r\nCommId=x\r\n", true},
            {"case of keys and section names",
             skZamien(skZamien(z, "[MAIN]", "[main]"), "VehicleId", "VEHICLEid"),
             skZamien(skZamien(w, "ActArrival", "actARRIVAL"), "[ETAP2]", "[eTaP2]"), true},
            {"empty values",
             skZamien(skZamien(z, "CommisionNo=0007/261229", "CommisionNo="), "Name=Rozladunek",
                      "Name="),
             skZamien(skZamien(w, "CommId=123-261229-7", "CommId="), "Arrival=" + kSkStart,
                      "Arrival=  "),
             true},
            {"missing keys", skZamien(skZamien(z, "Number=2\r\n", ""), "DriverId=5\r\n", ""),
             skZamien(w, "Start=" + kSkStart + "\r\nEnd=" + kSkKoniec, ""), true},
            {"a missing section", skZamien(z, "[ETAP2]", "ETAP2"),
             skZamien(w, "[ETAP1]", "[ETAP7]"), true},
            {"the first section is no MAIN", "[ETAP1]\r\nName=a\r\nNumber=1\r\n" + z, w, true},
            {"keys above every section, comments, empty and garbage lines",
             "Name=przed\r\n;VehicleId=5\r\n\r\n"
                     + skZamien(z, "[ETAP1]\r\n",
                                "[ETAP1]\r\nzzz\r\n=7\r\n[niedomkniety\r\n"
                                "  ; Name=x\r\n]\r\n[]\r\nName\r\n"),
             skZamien(w, "[ETAP2]\r\n", "[ETAP2]\r\n\x01\x02=\x03\r\n[a=b]\r\nStart\r\n"), true},
            {"a section line holding =", skZamien(z, "[ETAP2]", "[ETAP2=x]"), w, true},
            {"code page letters in values",
             skZamien(z, "Name=Rozladunek", "Name=" + velmo::toCp1250(u"Rozładunek żółć ĄĘŚ")),
             skZamien(w, "CommId=123-261229-7", "CommId=" + velmo::toCp1250(u"123-ł-7")), true},
            {"a BOM before the first line", "\xEF\xBB\xBF" + z, "\xEF\xBB\xBF" + w, true},
            {"a key with a code page letter is left to the core reader",
             skZamien(z, "Address=Kutno\r\n", "Address=Kutno\r\nN\xB9me=x\r\n"),
             skZamien(w, "[ETAP2]\r\n", "[ETAP2]\r\nSt\xB9rt=x\r\n"), false},
            {"a section name with a code page letter is left to the core reader",
             skZamien(z, "[ETAP2]", "[ETAP\xB9]"), skZamien(w, "[ETAP2]", "[\xA5TAP2]"), false},
            {"a non-breaking space around a section name trimmed",
             skZamien(z, "[ETAP2]", "[" + nbsp + "ETAP2]"),
             skZamien(w, "[ETAP2]", "[ETAP2" + nbsp + "]"), true},
            {"status values in other forms", z,
             skZamien(skZamien(skZamien(w, "Start=" + kSkStart,
                                        "Start= +261229100000 ;000000000000; +1,5e1 ;-0;+7; 0A "),
                               "ActArrival=" + kSkKoniec,
                               "ActArrival=261229143000;261229143001;52.229676000000000001;-21;"
                               "0054;"),
                      "End=" + kSkKoniec, "End=" + skZamien(kSkKoniec, "54", "-2147483648")),
             true},
            {"a status value with a code page letter", z,
             skZamien(w, "ActArrival=" + kSkStart, "ActArrival=" + kSkStart + "\xB9"), true},
            {"a status value with five fields (the file is skipped)", z,
             skZamien(w, "ActArrival=" + kSkKoniec, "ActArrival=261229143000;;1;2;3"), true},
            {"a status time that does not read (the file is skipped)", z,
             skZamien(w, "Start=" + kSkStart, "Start=261329100000;;1;2;3;"), true},
            {"an order file with a bad ActArrival", skZamien(z, "Arrival=46385.75", "ActArrival=x"),
             w, true},
            {"an order file with stage values",
             skZamien(z, "Arrival=46385.75", "Start=" + kSkStart + "\r\nEnd=" + kSkKoniec), "",
             true},
            {"only MAIN", "[MAIN]\r\nVehicleId=123\r\n", "[MAIN]\r\n", true},
            {"empty files", "", "", true},
            {"numbers in other forms",
             skZamien(skZamien(skZamien(z, "Date=46385.25", "Date=+4.6385e4"), "Number=2",
                               "Number= -0002"),
                      "Arrival=46385,5", "Arrival=1,2,3"),
             w, true},
    };
    for (const auto &p : przypadki) {
        velmo::OrderReportScanner skaner;
        // One scanner object reads both files in turn, so the second scan must not keep anything
        // of the first. The && stops at a refusal: once the order file is declined, the result
        // file isn't scanned here.
        EXPECT_EQ(skaner.scan(p.zlecenie) && skaner.scan(p.wynik), p.przyjety) << p.co;
        skPorownaj(p.zlecenie, p.wynik, p.co);
    }
}

// The numbers of status values in many forms: read as from_chars and QString read them, and the
// same over a value's bytes (a file of ASCII) as over its text (a file with a code page letter in
// the value's block, which no reading looks into for ActArrival).
TEST(RaportZlecenSkaner, StatusNumbersReadTheSameOverBytesAndOverText)
{
    // Good forms stand beside near misses. 1,2,3 becomes 1.2.3, where from_chars stops after 1.2
    // and leaves a rest; 1e400 is beyond a double's range; inf and nan are read by from_chars but
    // fail the isfinite test below.
    const char *liczby[] = {"0",
                            "52,229676",
                            "-21.012229",
                            "+1,5",
                            "1e3",
                            "1,5e-3",
                            ".5",
                            "5.",
                            "-.5",
                            "-0",
                            "inf",
                            "nan",
                            "0x10",
                            "1,2,3",
                            "-",
                            "+",
                            "1 2",
                            "123456789012345",
                            "1234567890123456",
                            "0,1234567890123456789012",
                            "99999999999999999999999",
                            "00000000000000000001,5",
                            "3,4028235e38",
                            "1e400"};
    const char *calkowite[]
            = {"0",           "54",         "+7",        "-7",         "0054",       "2147483647",
               "-2147483648", "2147483648", "999999999", "-999999999", "1234567890", "7,0",
               "- 7",         "+-7",        "x",         "0x1F"};
    for (const char *l : liczby) {
        TStatusData d;
        // The number is the third field, which becomes Value1. The empty fields around it must not
        // make the reading fail, or the expected answer below would not hold.
        const bool ok = NW_RaportZlecenDane::CzytajStatusData(
                QStringLiteral("261229100000;;%1;;;").arg(QLatin1StringView(l)), d);
        // The expected answer is worked out apart from the reader. from_chars knows just the dot
        // as decimal sign and takes no leading plus, so commas become dots and one plus is
        // removed. A lone "+" leaves an empty text, which counts as not read.
        QByteArray kropka = QByteArray(l).replace(',', '.');
        if (kropka.startsWith('+'))
            kropka.remove(0, 1);
        double oczekiwana = 0;
        const char *koniec = kropka.constData() + kropka.size();
        const auto [ptr, ec] = std::from_chars(kropka.constData(), koniec, oczekiwana);
        // A number counts as read if from_chars reached the end of the text: "1 2" and "0x10" have
        // a number at their start but leave a rest.
        const bool czyta = !kropka.isEmpty() && ec == std::errc() && ptr == koniec
                           && std::isfinite(oczekiwana);
        EXPECT_EQ(ok, czyta) << l;
        if (ok && czyta) {
            EXPECT_EQ(d.Value1, float(oczekiwana)) << l;
        }
    }
    for (const char *c : calkowite) {
        TStatusData d;
        // Here the number is the fifth field, which becomes Value3, and even the time is empty. A
        // number that isn't read has to leave Value3 at 0.
        const bool ok = NW_RaportZlecenDane::CzytajStatusData(
                QStringLiteral(";;;;%1;").arg(QLatin1StringView(c)), d);
        bool czyta = false;
        const int oczekiwana = QString::fromLatin1(c).toInt(&czyta);
        EXPECT_EQ(ok, czyta) << c;
        EXPECT_EQ(d.Value3, czyta ? oczekiwana : 0) << c;
    }
    const QByteArray z = skZlecenie();
    std::vector<QByteArray> wartosci;
    for (const char *l : liczby)
        wartosci.push_back("261229143000;261229143000;" + QByteArray(l) + ";1;2;0A");
    for (const char *c : calkowite)
        wartosci.push_back("261229143000;261229140000;1;1;" + QByteArray(c) + ";0A");
    // The text goes into both time fields. 261229240000 has hour 24 and 260229120000 is a 29
    // February in a year without one, while 280229120000 is a real day of the leap year 2028.
    // Others have 11 or 13 digits or a letter at the end.
    for (const char *t :
         {"261229143000", "000000000000", "261229240000", "261231235959", "260229120000",
          "280229120000", "26122914300", "2612291430000", "26122914300x", ""})
        wartosci.push_back(QByteArray(t) + ';' + t + ";1;1;2;0A");
    for (const QByteArray &v : wartosci) {
        // The file ends right after the value, without a line end, so the sign appended below
        // becomes part of the value's last field.
        const QByteArray w = "[MAIN]\r\nCommId=123-261229-7\r\n[ETAP1]\r\nActArrival=" + v;
        const QList<QByteArray> lista;
        const SkOdczyt bajty = skCzytaj(false, {{"123-7.ini", z}}, {{"123-7.ini", w}}, lista);
        // The added sign is two bytes outside ASCII, C2 B9 in UTF-8. CzytnikOgolny stays false in
        // both runs, so the two differ in nothing but these bytes.
        const SkOdczyt tekst = skCzytaj(false, {{"123-7.ini", z}}, {{"123-7.ini", w + "¹"}}, lista);
        ASSERT_EQ(bajty.rows.size(), 1u) << v.constData();
        ASSERT_EQ(tekst.rows.size(), 1u) << v.constData();
        EXPECT_EQ(bajty.wyniki.bledne, tekst.wyniki.bledne) << v.constData();
        EXPECT_EQ(bajty.rows[0].Stages[0].ActualTime, tekst.rows[0].Stages[0].ActualTime)
                << v.constData();
    }
}

// Lines across the scanner's 64-byte blocks: an "=" and a CR LF at every place of a block.
TEST(RaportZlecenSkaner, LinesAcrossBlocksReadAsTheCoreIniReaderReadsThem)
{
    // Seventy shifts cover the 64 places of a block. With CR LF the "=" of VehicleId is at offset
    // 19 plus the shift: shift 44 puts it at 63, the last byte of the first block, and shift 45 at
    // 64. That line's CR is at 25 plus the shift, so shift 38 splits CR and LF between two blocks.
    for (int przesuniecie = 0; przesuniecie < 70; ++przesuniecie) {
        for (const QByteArray &koniec : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
            // The shift is used three times, as blanks, as the x of a comment line that holds an
            // "=", and as the value of CommisionNo, so the later lines move further per step than
            // the first.
            QByteArray t = "[MAIN]" + koniec + QByteArray(przesuniecie, ' ') + "VehicleId  =  123"
                           + koniec + ";" + QByteArray(przesuniecie, 'x') + "=" + koniec
                           + "CommisionNo=" + QByteArray(przesuniecie, 'n') + koniec + "[ETAP1]"
                           + koniec + "Name" + QByteArray(przesuniecie % 7, ' ') + "=" + koniec;
            const std::string co = "shift " + std::to_string(przesuniecie);
            EXPECT_TRUE(skTeSameWartosci(t, co)) << co;
            // One byte less leaves a lone CR where the line end was CR LF, and no line end at all
            // in the other two forms.
            EXPECT_TRUE(skTeSameWartosci(t.chopped(1), co + " chopped")) << co;
        }
    }
}

// The benchmark's kind of files, a few days of them, with bytes replaced at random places by the
// bytes that matter to the reading: both readings give the same rows and reasons.
TEST(RaportZlecenSkaner, DamagedFilesReadAsTheCoreIniReaderReadsThem)
{
    // The fixed seed gives the same damage in every run. The draws use % and not a distribution of
    // <random>, whose results may differ between standard libraries.
    std::mt19937 los(20261231);
    // The literal is split because the letter a after \xEF would be read as a further hex digit.
    const char znaki[] = "\r\n =[];,.-+\t\xA0\xB9\xEF"
                         "aAzZ09E";
    std::vector<std::pair<QByteArray, QByteArray>> zlecenia, wyniki;
    QList<QByteArray> lista;
    int przyjete = 0, wszystkie = 0;
    for (int d = 0; d < 6; ++d) {
        const QByteArray folder = QByteArray::number(261201 + d);
        for (int n = 1; n <= 40; ++n) {
            // Orders 9, 18, 27 and 36 of a day get the vehicle that skCzytaj reports as unknown;
            // the others spread over 100 to 104.
            const int pojazd = n % 9 == 0 ? 999 : 100 + n % 5;
            const QByteArray nazwa
                    = QByteArray::number(pojazd) + '-' + QByteArray::number(n) + ".ini";
            // Day 46357 is 1 December 2026, the day of folder 261201, so date and folder move on
            // together with d. Every fourth order has no CommisionNo; order 7 of the first day has
            // 0007/261201.
            QByteArray z
                    = "[MAIN]\r\nRoute=1\r\nDriverId=3\r\nVehicleId=" + QByteArray::number(pojazd)
                      + "\r\nDate=" + QByteArray::number(46357 + d) + ".25\r\nName=Dostawa\r\n"
                      + (n % 4 ? "CommisionNo=" + QByteArray::number(n).rightJustified(4, '0') + '/'
                                         + folder + "\r\n"
                               : QByteArray())
                      + "RouteDistance=240\r\n";
            QByteArray w = n % 5 ? "[MAIN]\r\nCommId=" + QByteArray::number(pojazd) + '-' + folder
                                           + '-' + QByteArray::number(n) + "\r\n"
                                 : QByteArray("[MAIN]\r\n");
            for (int e = 1; e <= 3; ++e) {
                const QByteArray sekcja = "[ETAP" + QByteArray::number(e) + "]\r\n";
                z += sekcja + "Name=Etap " + QByteArray::number(e) + "\r\nAddress=Warszawa "
                     + QByteArray::number(e) + "\r\nNumber=" + QByteArray::number(e)
                     + "\r\nArrival=" + QByteArray::number(46357 + d) + ".5\r\n";
                // Stage 2 of order 7 on the first day gets the time 261201120000, fuel 1207 and
                // distance 130000.
                const QByteArray v
                        = skWartosc(folder + QByteArray::number(10 + e) + "0000",
                                    quint32(1000 + 100 * e + n), quint32(50000 + 40000 * e + d));
                // Order n has results for its first n % 4 stages: none for 4 or 8, all three for 3
                // or 7.
                if (e <= n % 4)
                    w += sekcja + "Start=" + v + "\r\nArrival=" + v + "\r\nEnd=" + v
                         + "\r\nActArrival=" + v + "\r\n";
            }
            // About half of the files get one to four bytes replaced in place, so the length stays
            // the same and a drawn index is valid. sizeof counts the closing zero byte of the
            // literal, which the - 1 keeps out of the draw.
            for (QByteArray *t : {&z, &w})
                if (los() % 2)
                    for (int k = 0, ile = 1 + int(los() % 4); k < ile; ++k)
                        (*t)[qsizetype(los() % std::uint32_t(t->size()))]
                                = znaki[los() % (sizeof znaki - 1)];
            const std::string co = folder.toStdString() + " " + nazwa.toStdString();
            przyjete += skTeSameWartosci(z, co) ? 1 : 0;
            przyjete += skTeSameWartosci(w, co) ? 1 : 0;
            wszystkie += 2;
            zlecenia.emplace_back(nazwa, z);
            wyniki.emplace_back(nazwa, w);
            lista << "ZleceniaRaporty\\" + folder + ';' + nazwa;
        }
    }
    // most files stay with the report's scanner, a few go to the core reader
    EXPECT_GT(przyjete, wszystkie / 2);
    // At least one file must have been declined, or the way to the core reader would go untested
    // here. There are 480 files: six days of 40 orders with two files each.
    EXPECT_LT(przyjete, wszystkie);
    const SkOdczyt a = skCzytaj(false, zlecenia, wyniki, lista);
    const SkOdczyt b = skCzytaj(true, zlecenia, wyniki, lista);
    skTeSameWiersze(a, b, "damaged");
    // The lower bounds keep the comparison from passing on two empty readings, and the last one
    // asks for at least one rejected file.
    EXPECT_GT(a.zlecenia.przeczytane, 100);
    EXPECT_GT(a.wyniki.przeczytane, 50);
    EXPECT_GT(a.zlecenia.bledne + a.wyniki.bledne, 0);
}

} // namespace
