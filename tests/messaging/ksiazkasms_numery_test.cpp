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

} // namespace
