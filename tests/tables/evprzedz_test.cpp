// The interval definitions table: the record's text form in its field order, reading with the
// defaults, identifiers for records without one, the name order and lookup, and the templates
// kept as ".bin" files.
#include "core/Cp1250.h"
#include "tables/BXML_EVPrzedzialy.h"
#include "tables/TablesTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::blockLines;
using velmo::test::fieldLine;
using velmo::test::TableFolderTest;

namespace {

using Lines = QList<QByteArray>;
using K = TOOgolnaBazaXML::KrokZapisu;

// Counts the saves of the table base while it lives.
class SaveCounter
{
public:
    SaveCounter()
    {
        TOOgolnaBazaXML::ustawAwarieZapisu([this](K k) {
            if (k == K::Otwarcie)
                ++saves;
            return false;
        });
    }
    ~SaveCounter() { TOOgolnaBazaXML::ustawAwarieZapisu({}); }
    int saves = 0;
};

std::unique_ptr<TRekDefPrzedzialu> definition(const QString &name, std::int32_t xid)
{
    auto r = std::make_unique<TRekDefPrzedzialu>();
    r->NZ = name;
    r->XID = xid;
    return r;
}

QByteArray xmlText(const QList<Lines> &blocks)
{
    QByteArray out;
    for (const Lines &b : blocks)
        for (const QByteArray &l : b)
            out += l + "\r\n";
    return out;
}

} // namespace

using PrzedzTabela = TableFolderTest;

TEST_F(PrzedzTabela, WritesEveryFieldInItsOrderAndReadsItBack)
{
    TOBXML_EVPrzedz t;
    auto r = definition(QStringLiteral("Wyjazd z bazy"), -3);
    r->KT = 123;
    r->KN = 45;
    r->MT = 1;
    r->XT = 2;
    r->MK = 3;
    r->XK = 4;
    r->MO = 5;
    for (int i = 0; i < 6; ++i) {
        TRekWarunekMomentu &w = r->Warunki[std::size_t(i)];
        w.IL = i % 2;
        w.TP = 10 + i;
        w.ID = 100 + i;
        w.SS = QStringLiteral("ss%1").arg(i);
        w.SB = QStringLiteral("żółw%1").arg(i);
    }
    r->ASL = true;
    r->SPJ = true;
    const TRekDefPrzedzialu original = *r;
    Lines lines;
    t.RekordDoTekstu(*r, lines);

    auto cond = [](const char *p, int k, int i) {
        const QByteArray pre = QByteArray(p) + char('0' + k);
        auto f = [&](const char *name, const QByteArray &value) {
            return fieldLine(QByteArray(pre + name).constData(), value);
        };
        return Lines{f("IL", QByteArray::number(i % 2)), f("TP", QByteArray::number(10 + i)),
                     f("ID", QByteArray::number(100 + i)), f("SS", "ss" + QByteArray::number(i)),
                     f("SB", toCp1250(u"żółw") + QByteArray::number(i))};
    };
    Lines fields{fieldLine("XID", "-3"), fieldLine("KT", "123"),
                 fieldLine("KN", "45"),  fieldLine("NZ", "Wyjazd z bazy"),
                 fieldLine("MT", "1"),   fieldLine("XT", "2"),
                 fieldLine("MK", "3"),   fieldLine("XK", "4"),
                 fieldLine("MO", "5")};
    for (int k = 1; k <= 3; ++k)
        fields += cond("A", k, k - 1) + cond("O", k, k + 2);
    fields += Lines{fieldLine("ASL", "1"), fieldLine("KBP", "0"), fieldLine("SPJ", "1"),
                    fieldLine("SKJ", "0")};
    EXPECT_EQ(lines, blockLines("EVP", fields));

    const auto back = t.TekstDoRekordu(lines);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original);
}

TEST_F(PrzedzTabela, ReadsEachValueAsTheTableSays)
{
    TOBXML_EVPrzedz t;
    t.Dodaj(definition(QStringLiteral("a"), -7));
    const QByteArray name45(45, 'n');
    struct Case
    {
        const char *what;
        Lines fields;
        std::function<void(const TRekDefPrzedzialu &)> check;
    };
    const std::vector<Case> cases = {
            {"ASL 2 is false",
             {fieldLine("ASL", "2"), fieldLine("KBP", "1")},
             [](const TRekDefPrzedzialu &r) {
                 EXPECT_FALSE(r.ASL);
                 EXPECT_TRUE(r.KBP);
             }},
            {"a 45-character name is cut to 40",
             {fieldLine("NZ", name45)},
             [](const TRekDefPrzedzialu &r) {
                 EXPECT_EQ(r.NZ, QString(40, u'n'));
             }},
            {"an unreadable number is 0",
             {fieldLine("MT", "abc"), fieldLine("A2ID", "1x")},
             [](const TRekDefPrzedzialu &r) {
                 EXPECT_EQ(r.MT, 0);
                 EXPECT_EQ(r.Poczatek(2).ID, 0);
             }},
            {"no XID line: a fresh identifier and the defaults",
             {fieldLine("XYZ", "5")},
             [](const TRekDefPrzedzialu &r) {
                 EXPECT_EQ(r.XID, -8);
                 EXPECT_EQ(r.KT, std::int32_t(kolorRGB(255, 223, 97)));
                 EXPECT_EQ(r.KN, 0);
                 EXPECT_TRUE(r.NZ.isEmpty());
             }},
            {"texts of the conditions cut to 40",
             {fieldLine("O3SB", name45 + "x")},
             [](const TRekDefPrzedzialu &r) {
                 EXPECT_EQ(r.Koniec(3).SB.size(), 40);
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = t.TekstDoRekordu(blockLines("EVP", c.fields));
        ASSERT_TRUE(r) << "no block is refused";
        c.check(*r);
    }
}

TEST_F(PrzedzTabela, RecordsWithIdentifierZeroGetNewOnesBelowTheExistingAndOneSave)
{
    {
        TOBXML_EVPrzedz t;
        t.Dodaj(definition(QStringLiteral("C"), 0));
        t.Dodaj(definition(QStringLiteral("A"), -5));
        t.Dodaj(definition(QStringLiteral("B"), 0));
        ASSERT_TRUE(t.Zapisz()); // list order C, A, B
    }
    SaveCounter counter;
    TOBXML_EVPrzedz t;
    ASSERT_TRUE(t.WczytajDefinicje());
    EXPECT_EQ(counter.saves, 1);
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_EQ(t.Rekord(0)->NZ, QStringLiteral("A"));
    EXPECT_EQ(t.Rekord(0)->XID, -5);
    // sorted on load (A, B, C), then the zeros in that order
    EXPECT_EQ(t.Rekord(1)->XID, -6);
    EXPECT_EQ(t.Rekord(2)->XID, -7);

    TOBXML_EVPrzedz again;
    ASSERT_TRUE(again.WczytajDefinicje());
    EXPECT_EQ(counter.saves, 1) << "identifiers that were stored need no further save";
    EXPECT_EQ(again.Rekord(2)->XID, -7);
}

TEST_F(PrzedzTabela, FirstIdentifiersOfAFileWithoutNegativesAreMinusOneAndMinusTwo)
{
    {
        TOBXML_EVPrzedz t;
        t.Dodaj(definition(QStringLiteral("A"), 0));
        t.Dodaj(definition(QStringLiteral("B"), 0));
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_EVPrzedz t;
    ASSERT_TRUE(t.WczytajDefinicje());
    EXPECT_EQ(t.Rekord(0)->XID, -1);
    EXPECT_EQ(t.Rekord(1)->XID, -2);
}

TEST_F(PrzedzTabela, ARecordWithoutAnIdentifierLineTakesOneWhileReadAndCausesNoSave)
{
    {
        QFile f(g.KatalogBaz + QStringLiteral("EVPrzedz.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xmlText({blockLines("EVP", {fieldLine("XID", "-4"), fieldLine("NZ", "x")}),
                         blockLines("EVP", {fieldLine("NZ", "y")})}));
    }
    {
        TOBXML_EVPrzedz first;
        ASSERT_TRUE(first.Wczytaj()); // the text file becomes the stored table
    }
    SaveCounter counter;
    TOBXML_EVPrzedz t;
    ASSERT_TRUE(t.WczytajDefinicje());
    EXPECT_EQ(counter.saves, 0);
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(t.Rekord(1)->NZ, QStringLiteral("y"));
    EXPECT_EQ(t.Rekord(1)->XID, -5);
}

TEST_F(PrzedzTabela, NamesSortByteWiseAndTheLookupIgnoresCase)
{
    TOBXML_EVPrzedz t;
    t.Dodaj(definition(QStringLiteral("postój"), -1));
    t.Dodaj(definition(QStringLiteral("Postój"), -2));
    t.Dodaj(definition(QStringLiteral("Ładunek"), -3)); // cp1250 0xA3 after every ASCII letter
    t.Dodaj(definition(QStringLiteral("jazda"), -4));
    ASSERT_TRUE(t.Zapisz());
    TOBXML_EVPrzedz back;
    ASSERT_TRUE(back.WczytajDefinicje());
    ASSERT_EQ(back.LiczbaRekordow(), 4) << "names differing in case are both kept";
    EXPECT_EQ(back.Rekord(0)->NZ, QStringLiteral("Postój"));
    EXPECT_EQ(back.Rekord(1)->NZ, QStringLiteral("jazda"));
    EXPECT_EQ(back.Rekord(2)->NZ, QStringLiteral("postój"));
    EXPECT_EQ(back.Rekord(3)->NZ, QStringLiteral("Ładunek"));
    EXPECT_EQ(back.ZnajdzNazwe(QStringLiteral("POSTÓJ")), back.Rekord(0));
    EXPECT_EQ(back.ZnajdzNazwe(QStringLiteral("ładunek")), back.Rekord(3));
    EXPECT_EQ(back.ZnajdzNazwe(QStringLiteral("brak")), nullptr);
}

TEST_F(PrzedzTabela, ATemplateSavedAsErpIsStoredAsBinAndReadsBack)
{
    const QString folder = dir.path() + QStringLiteral("szablony/");
    QDir().mkpath(folder);
    TOBXML_EVPrzedz source;
    source.Dodaj(definition(QStringLiteral("Jazda"), -1));
    source.Dodaj(definition(QStringLiteral("Postój"), -2));
    source.Rekord(1)->Poczatek(1).TP = 18;

    const QString erp = SzablonyPrzedzialow::SciezkaWKatalogu(folder, QStringLiteral("szablon"));
    EXPECT_EQ(erp, folder + QStringLiteral("szablon.erp"));
    EXPECT_EQ(SzablonyPrzedzialow::PlikSzablonu(erp), folder + QStringLiteral("szablon.bin"));
    QStringList asked;
    auto ask = [&](const QString &f) {
        asked << f;
        return true;
    };
    EXPECT_EQ(SzablonyPrzedzialow::Zapisz(source, erp, ask),
              SzablonyPrzedzialow::WynikZapisu::Zapisano);
    EXPECT_TRUE(asked.isEmpty()) << "nothing to replace yet";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("szablon.bin")});

    // the second save asks about the file it really replaces; "no" keeps it
    source.Rekord(0)->MO = 9;
    EXPECT_EQ(SzablonyPrzedzialow::Zapisz(source, erp,
                                          [&](const QString &f) {
                                              asked << f;
                                              return false;
                                          }),
              SzablonyPrzedzialow::WynikZapisu::Anulowano);
    EXPECT_EQ(asked, QStringList{folder + QStringLiteral("szablon.bin")});

    TOBXML_EVPrzedz target(nullptr);
    target.Dodaj(definition(QStringLiteral("stara"), -9));
    ASSERT_TRUE(SzablonyPrzedzialow::Wczytaj(target, erp));
    ASSERT_EQ(target.LiczbaRekordow(), 2);
    EXPECT_EQ(target.Rekord(0)->NZ, QStringLiteral("Jazda"));
    EXPECT_EQ(target.Rekord(0)->MO, 0);
    EXPECT_EQ(target.Rekord(1)->Poczatek(1).TP, 18);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("szablon.bin")});
}

TEST_F(PrzedzTabela, TemplateNamesNeverLeaveTheChosenFolder)
{
    const QString folder = dir.path() + QStringLiteral("szablony");
    for (const char *bad : {"../x", "a/b", "a\\b", "..", "", "C:x", "  "})
        EXPECT_TRUE(SzablonyPrzedzialow::SciezkaWKatalogu(folder, QString::fromUtf8(bad)).isEmpty())
                << bad;
    EXPECT_EQ(SzablonyPrzedzialow::SciezkaWKatalogu(folder, QStringLiteral("Trasa.erp")),
              folder + QStringLiteral("/Trasa.erp"));
}
