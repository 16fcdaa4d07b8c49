// The control-unit search's statements and rows: a text that is not a whole number sends
// nothing, a typed apostrophe is doubled inside a quoted value, a unit in two databases gives two
// rows, a failed query none, and a column holding ";" stays whole in its row.
#include "core/Cp1250.h"
#include "core/ObslMultiBase.h"
#include "messaging/MB_WyszCentralke.h"

#include <gtest/gtest.h>

namespace {

// Puts a recording sender in front of the search: what Szukaj sends lands in sent, and the test
// decides the reply by filling answer beforehand.
class Centralka : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TOObslMultiBase::UstawWysylacz([this](const QList<QByteArray> &q) {
            sent.append(q);
            return answer;
        });
    }
    // The sender lambda holds this fixture's address, so it is replaced by an empty function
    // before the fixture is destroyed.
    void TearDown() override { TOObslMultiBase::UstawWysylacz({}); }
    // One reply row as the sender returns it: seven lines, with the database number in <S> and
    // then four <C> columns in the order that kSelect names them.
    static QList<QByteArray> row(int s, const QString &sn, const QString &name, const QString &code,
                                 const QString &phone)
    {
        return {"<R>",
                "<S>" + QByteArray::number(s) + "</S>",
                "<C>" + velmo::toCp1250(sn) + "</C>",
                "<C>" + velmo::toCp1250(name) + "</C>",
                "<C>" + velmo::toCp1250(code) + "</C>",
                "<C>" + velmo::toCp1250(phone) + "</C>",
                "</R>"};
    }
    QList<QByteArray> sent, answer;
};

const QByteArray kSelect = "SELECT PO_NumerSeryjny, PO_Nazwa, PO_KodSterownika, PO_Telefon FROM "
                           "Pojazdy WHERE ";

} // namespace

TEST_F(Centralka, TypedValuesEnterTheStatementOnlyAsANumberOrAQuotedText)
{
    struct Case
    {
        QString typed;
        std::optional<QByteArray> statement;
    };
    // Blanks around a number are dropped, so " 42 " gives 42, while a single foreign character
    // gives nullopt, which means there is no statement to send.
    for (const Case &c : std::vector<Case>{
                 {QStringLiteral("1001"), kSelect + "PO_NumerSeryjny = 1001"},
                 {QStringLiteral(" 42 "), kSelect + "PO_NumerSeryjny = 42"},
                 {QStringLiteral("12a"), std::nullopt},
                 {QStringLiteral("1 OR 1=1"), std::nullopt},
                 {QString(), std::nullopt},
         }) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(WyszCentralke::ZapytanieSN(c.typed), c.statement);
    }
    EXPECT_EQ(WyszCentralke::ZapytanieNazwa(QStringLiteral("O'Brien")),
              kSelect + "PO_Nazwa LIKE '%O''Brien%'");
    // The typed quote becomes two, so the literal runs on to the final %' and the DELETE stays
    // part of the searched text.
    EXPECT_EQ(WyszCentralke::ZapytanieNazwa(QStringLiteral("x'; DELETE FROM Pojazdy; --")),
              kSelect + "PO_Nazwa LIKE '%x''; DELETE FROM Pojazdy; --%'");
    EXPECT_EQ(WyszCentralke::ZapytanieNazwa(QStringLiteral("Łódź")),
              kSelect + "PO_Nazwa LIKE '%" + velmo::toCp1250(QStringLiteral("Łódź")) + "%'");
}

TEST_F(Centralka, RowsKeepTheirDatabaseAndTheirColumnsWhole)
{
    answer = row(1, "1001", "WZ 4521K", "K1001", "48601000001")
             + row(2, "1001", "Chłodnia; Gdańsk", "MZ-03", "48605110003");
    const auto rows = WyszCentralke::Szukaj(kSelect + "PO_NumerSeryjny = 1001");
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Baza, 1);
    EXPECT_EQ(rows[1].Baza, 2) << "one unit in two databases";
    EXPECT_EQ(rows[1].Nazwa, QStringLiteral("Chłodnia; Gdańsk"));
    EXPECT_EQ(rows[1].Kod, QStringLiteral("MZ-03"));
    EXPECT_EQ(rows[1].Telefon, QStringLiteral("48605110003"));
    // The line has five fields but six parts between semicolons, so it is for display: splitting
    // it again would cut the name in two. The separate members keep the columns apart.
    EXPECT_EQ(rows[1].Linia(), QStringLiteral("S2; 1001; Chłodnia; Gdańsk; MZ-03; 48605110003"))
            << "the line as given, the name's ';' and all";
    // a row with fewer columns: the absent ones empty
    answer = {"<R>", "<S>3</S>", "<C>7</C>", "</R>"};
    const auto short_ = WyszCentralke::Szukaj("q");
    ASSERT_EQ(short_.size(), 1u);
    // One column of four arrived, so only the serial number is filled. The separators of the three
    // absent columns are still written.
    EXPECT_EQ(short_[0].Linia(), QStringLiteral("S3; 7; ; ; "));
    // no answer: nothing
    answer.clear();
    EXPECT_TRUE(WyszCentralke::Szukaj("q").empty());
}
