// The phone book's lookup of numbers of digits through their integer keys: numbers of one length
// that differ in a single digit are told apart at every place, one by one and in a batch.
#include "messaging/KsiazkaSMS.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A number of `n` digits starting with 7 (never "48", so that no nine-digit number normalised
// to eleven digits meets one of them), with the digit at `inna` (when in range) moved on by one.
QString ksiazkaNumeryTekst(int n, int inna)
{
    QString t;
    for (int i = 0; i < n; ++i) {
        int d = i == 0 ? 7 : (n * 3 + i * 7) % 10;
        if (i == inna)
            d = (d + 1) % 10;
        t += QChar(u'0' + d);
    }
    return t;
}

TEST(SmsPhoneBookKeys, NumbersDifferingInOneDigitFindTheirOwnEntriesAtEveryPlace)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    std::vector<QString> numery, nazwy;
    for (int n = 1; n <= 17; ++n)
        for (int inna = -1; inna < n; ++inna) {
            numery.push_back(ksiazkaNumeryTekst(n, inna));
            nazwy.push_back(QStringLiteral("K%1-%2").arg(n).arg(inna));
            auto r = kierowcy.NowyRekord();
            r->S_NZ = nazwy.back();
            r->S_T1 = numery.back();
            kierowcy.Dodaj(std::move(r));
        }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    std::vector<const QString *> teksty;
    for (std::size_t i = 0; i < numery.size(); ++i) {
        SCOPED_TRACE(numery[i].toStdString());
        const TRekKontakt *k = ksiazka.ZnajdzKontakt(numery[i]);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Nazwa, nazwy[i]);
        teksty.push_back(&numery[i]);
    }
    std::vector<const TRekKontakt *> kontakty;
    ksiazka.ZnajdzKontakty(teksty, kontakty);
    ASSERT_EQ(kontakty.size(), numery.size());
    for (std::size_t i = 0; i < numery.size(); ++i) {
        ASSERT_NE(kontakty[i], nullptr) << numery[i].toStdString();
        EXPECT_EQ(kontakty[i]->Nazwa, nazwy[i]) << numery[i].toStdString();
    }
    // nine digits find the entry of the eleven with "48" in front
    auto r = kierowcy.NowyRekord();
    r->S_NZ = QStringLiteral("Z 48");
    r->S_T1 = QStringLiteral("48") + ksiazkaNumeryTekst(9, 4);
    kierowcy.Dodaj(std::move(r));
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    const TRekKontakt *k = ksiazka.ZnajdzKontakt(ksiazkaNumeryTekst(9, 4));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Nazwa, QStringLiteral("K9-4"));
    EXPECT_EQ(ksiazka.ZnajdzKontakt(QStringLiteral("48") + ksiazkaNumeryTekst(9, 4)), k);
}

// Texts of 9 to 16 characters with one that is not a digit are found as the program's rule
// normalises them (its digits only), never by the value that character would add if it were
// read as a digit: ':' and '/' would add 10 and -1, which with the digit before them moved on or
// back by one give the value of a text of digits of the same length, and the book holds an entry
// of each such text; characters far from the digits, and a zero, too. One by one and in a batch.
TEST(SmsPhoneBookKeys, TextsOfNineToSixteenWithOneOtherCharacterAreFoundAsTheyNormalise)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    const auto dodaj = [&](const QString &numer) {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("N ") + numer;
        r->S_T1 = numer;
        kierowcy.Dodaj(std::move(r));
    };
    std::vector<QString> inne;
    for (int n = 9; n <= 16; ++n) {
        const QString cyfry = ksiazkaNumeryTekst(n, -1);
        dodaj(cyfry);
        for (int p = 0; p < n; ++p)
            for (const char16_t c : {u'/', u':', u'\u0660', u'\uff10', u'\0'}) {
                QString t = cyfry;
                t[p] = QChar(c);
                inne.push_back(t);
                if (p == 0 || (c != u':' && c != u'/'))
                    continue;
                const int przed = cyfry[p - 1].unicode() - u'0';
                QString blizniak = cyfry;
                if (c == u':' && przed < 9) {
                    blizniak[p - 1] = QChar(u'0' + przed + 1);
                    blizniak[p] = QChar(u'0');
                    dodaj(blizniak);
                } else if (c == u'/' && przed > 0) {
                    blizniak[p - 1] = QChar(u'0' + przed - 1);
                    blizniak[p] = QChar(u'9');
                    dodaj(blizniak);
                }
            }
    }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    std::vector<const QString *> teksty;
    for (const QString &t : inne)
        teksty.push_back(&t);
    std::vector<const TRekKontakt *> kontakty;
    ksiazka.ZnajdzKontakty(teksty, kontakty);
    ASSERT_EQ(kontakty.size(), inne.size());
    for (std::size_t i = 0; i < inne.size(); ++i) {
        SCOPED_TRACE(inne[i].toStdString());
        const TRekKontakt *oczekiwany = ksiazka.ZnajdzKontakt(TKsiazkaSMS::Normalizuj(inne[i]));
        EXPECT_EQ(ksiazka.ZnajdzKontakt(inne[i]), oczekiwany);
        EXPECT_EQ(kontakty[i], oczekiwany);
    }
}

} // namespace
