// A haulier's three sub-accounts: a forwarding partner seeing six of the twenty trucks for the
// first half of the year, a client's depot and the workshop. The category dialog with the
// areas' categories, and the rights of the first sub-account in the feature-switch window.
#include "fleet/ui/SublicencjeShots.h"

#include "core/Cp1250.h"

#include "fleet/ui/SublicencjeEdycja.h"
#include "platform/ui/Shots.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"

#include <QListWidget>
#include <QTableView>

namespace velmo {

namespace subaccount_shots {

std::vector<TSublicencjeEdycjaLogika::TPojazd> pojazdy()
{
    const char *const nazwy[]
            = {"DAF XF 480 WPR 2231A",     "DAF XF 480 WPR 2232A",     "Iveco S-Way EL 7K301",
               "MAN TGX 18.510 WGM 44120", "MAN TGX 18.510 WGM 44121", "Mercedes Actros EPI 20C4",
               "Mercedes Actros EPI 20C5", "Renault T 480 WND 8H21",   "Scania R450 WX 1021M",
               "Scania R450 WX 1022M",     "Scania R500 WX 1030M",     "Volvo FH 460 WE 5T114",
               "Volvo FH 460 WE 5T115",    "Volvo FH 500 WE 5T200",    "Fiat Ducato WPR 9L01",
               "Ford Transit WPR 9L02",    "Renault Master WND 3K77",  "VW Crafter WGM 1P08",
               "Iveco Daily EL 4M222",     "Opel Movano WX 6612P"};
    std::vector<TSublicencjeEdycjaLogika::TPojazd> out;
    std::int32_t id = 1;
    for (const char *n : nazwy) {
        out.push_back({id, 100000 + id, QString::fromUtf8(n)});
        ++id;
    }
    return out;
}

QByteArray odpowiedz()
{
    // the server's text is in the Windows code page
    return velmo::toCp1250(QString::fromUtf8(
            "<SUBLICENCJA>\r\n <ID>41</ID>\r\n <NAZWA>spedycja.polnoc@5123</NAZWA>\r\n"
            " <TOD>260101000000</TOD>\r\n <TDO>260630235900</TDO>\r\n"
            " <BFU1>-1</BFU1>\r\n <BFU2>-1</BFU2>\r\n <BFU3>-1</BFU3>\r\n"
            " <BFU4>-1</BFU4>\r\n <OP>Spedycja Północ - kontrakt</OP>\r\n"
            " <MDW>31</MDW>\r\n <IDP>1</IDP>\r\n <IDP>2</IDP>\r\n <IDP>9</IDP>\r\n"
            " <IDP>10</IDP>\r\n <IDP>11</IDP>\r\n <IDP>4</IDP>\r\n <K3>Klient</K3>\r\n"
            "</SUBLICENCJA>\r\n"
            "<SUBLICENCJA>\r\n <ID>42</ID>\r\n <NAZWA>market.centrala@5123</NAZWA>\r\n"
            " <OP>Sieć Market</OP>\r\n <MDW>7</MDW>\r\n <IDP>15</IDP>\r\n"
            "</SUBLICENCJA>\r\n"
            "<SUBLICENCJA>\r\n <ID>43</ID>\r\n <NAZWA>warsztat@5123</NAZWA>\r\n"
            " <OP>Serwis Kutno</OP>\r\n <MDW>0</MDW>\r\n</SUBLICENCJA>\r\n"));
}

TOSublicencjeEdycja *okno()
{
    auto *d = new TOSublicencjeEdycja;
    d->Logika.WypelnijPojazdy(pojazdy());
    d->pobierzSublicencje = [](QByteArray &t) {
        t = odpowiedz();
        return true;
    };
    // the list is loaded again when the shot shows the window
    d->PobierzSublicencje();
    return d;
}

} // namespace subaccount_shots

void registerSubAccountsShots()
{
    registerShot(QStringLiteral("TOSublicencjeEdycja"), [] {
        auto *d = subaccount_shots::okno();
        d->Ekran->selectRow(8);
        return d;
    });
    registerShot(QStringLiteral("TOKategorieDostepnychObszarow"), [] {
        auto *d = new TOKategorieDostepnychObszarow;
        d->Dostepne = TSublicencjeEdycjaLogika::KategorieDostepne(
                {}, {QStringLiteral("Klient"), QStringLiteral("Baza"), QStringLiteral("Parking"),
                     QStringLiteral("Stacja"), QStringLiteral("Myjnia")});
        d->UstawWybrane(
                {QStringLiteral("Klient"), QStringLiteral("Baza"), QStringLiteral("Parking")});
        d->lbWybrane->item(1)->setSelected(true);
        return d;
    });
    registerShot(QStringLiteral("TOParametryFunkcjonalnosci_Sublicencja"), [] {
        auto *d = new TOParametryFunkcjonalnosci;
        velmo::FeatureSwitches::Zestaw prawa{-1, -1, -1, -1};
        // the forwarding partner: no charts, trips or statistics, none of the fleet's editors
        // and none of the sub-account, messaging and periodic-report tools
        for (int n : {11, 14, 16, 51, 52, 55, 57, 58, 61, 83, 84, 85, 86})
            velmo::FeatureSwitches::UstawBitZestawu(prawa, n, false);
        d->WczytajPrawa(prawa);
        return d;
    });
}

} // namespace velmo
