// A fuel card's monthly statement of a small fleet: a heading line, refuels of three vehicles
// (one named by registration in the card's own way and so not decoded), a refuel below the
// minimum and a line of the card's totals.
#include "costs/ui/FakturyImportShots.h"

#include "core/Cp1250.h"
#include "costs/ui/FakturyTankowan_ImportCSV.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_FakturyTank.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace fuel_invoice_import_shots {

// Members are built in the order they are declared, so dir exists before folder and plik are made
// from it, and the constructor then writes the file. tabela stands last and is therefore destroyed
// first, while its folder is still on disk.
struct Karta
{
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/");
    QString plik = folder + QStringLiteral("karta_paliwowa_2026_11.csv");
    std::unique_ptr<TOBXML_FakTank> tabela;

    Karta()
    {
        QFile f(plik);
        // The last line has to agree with the refuels above it: 412,35 + 389,10 + 64,80 + 355,00 +
        // 120,00 + 8,40 + 401,72 + 98,30 + 61,25 = 1910,92. Closing f at the end of the
        // constructor flushes the text, before import() passes plik on.
        if (f.open(QIODevice::WriteOnly))
            f.write(toCp1250(QStringLiteral(
                    "Data;Godzina;Pojazd;Stacja;Produkt;Ilość;Wartość brutto;Waluta;Uwagi;Nr "
                    "karty\r\n"
                    "20261103;06:42;Scania R450;Orlen Stryków A1;ON;412,35;2 679,86 zł;PLN;pełny "
                    "bak;7001 4412\r\n"
                    "20261104;14:17;MAN TGX 18.470;BP Łódź Rokicińska;ON;389,10;2 532,04 "
                    "zł;PLN;;7001 5590\r\n"
                    "20261106;09:05;Iveco Daily;Shell Piotrków;ON;64,80;421,85 zł;PLN;pełny "
                    "bak;7001 6021\r\n"
                    "20261109;21:33;Scania R450;Aral Frankfurt "
                    "(Oder);DIESEL;355,00;589,30;EUR;pełny bak;7001 4412\r\n"
                    "20261112;11:58;EL 4K217;Orlen Tomaszów;ON;120,00;781,20 zł;PLN;;7001 3387\r\n"
                    "20261115;07:20;Iveco Daily;Circle K Bełchatów;ON;8,40;54,68 "
                    "zł;PLN;dolanie;7001 6021\r\n"
                    "20261118;16:44;MAN TGX 18.470;Orlen Stryków A1;ON;401,72;2 615,20 "
                    "zł;PLN;pełny bak;7001 5590\r\n"
                    "20261121;00:00;Scania R450;Moya Radomsko;ON;98,30;639,93 zł;PLN;;7001 4412\r\n"
                    "20261124;10:12;Iveco Daily;Orlen Łask;ON;61,25;398,74 zł;PLN;pełny bak;7001 "
                    "6021\r\n"
                    "Razem;;;;;1910,92;;;;\r\n")));
        tabela = std::make_unique<TOBXML_FakTank>(nullptr, folder);
    }
};

Karta &karta()
{
    // Built on the first call and kept until the program ends, because the window from import() is
    // given a reference to this table and outlives that function.
    static Karta k;
    return k;
}

QWidget *import()
{
    Karta &k = karta();
    auto *w = new TOFakturyTankowan_ImportCSV(nullptr, k.plik, *k.tabela);
    // These names match the Pojazd column letter for letter; EL 4K217 has no entry.
    w->Logika.UstawPojazdy({{12001, QStringLiteral("Scania R450")},
                            {12002, QStringLiteral("MAN TGX 18.470")},
                            {12003, QStringLiteral("Iveco Daily")}});
    TMapowanieFakturCSV m;
    m.cbData = m.cbCzas = m.cbNazwa = m.cbLitry = m.cbAdres = m.cbKoszt = m.cbWaluta = true;
    m.cbDoPelna = true;
    // Columns count from 1 in the order of the heading, so 6 is Ilość and 7 is Wartość brutto.
    // Produkt (5) and Nr karty (10) stay unmapped.
    m.eKData = QStringLiteral("1");
    m.eKCzas = QStringLiteral("2");
    m.eKNazwa = QStringLiteral("3");
    m.eKAdres = QStringLiteral("4");
    m.eKLitry = QStringLiteral("6");
    m.eKKoszt = QStringLiteral("7");
    m.eKWaluta = QStringLiteral("8");
    m.eKDoPelna = QStringLiteral("9");
    m.eFDoPelna = QStringLiteral("pełny");
    // Of the nine refuels only the 8,40 litres of the Iveco fall below 10.
    m.eMinL = QStringLiteral("10");
    m.eWierszPocz = QStringLiteral("2");
    w->UstawMapowanie(m);
    w->resize(1180, 520);
    w->show();
    w->Odswiez();
    w->PoliczZdekodowane();
    return w;
}

} // namespace fuel_invoice_import_shots

void registerFuelInvoiceImportShots()
{
    registerShot(QStringLiteral("TOFakturyTankowan_ImportCSV"),
                 [] { return fuel_invoice_import_shots::import(); });
}

} // namespace velmo
