// A haulier with a farm: three trailers taking turns behind the first truck, RFID implements of
// two tractors, one component still only local.
#include "fleet/ui/KomponentyShots.h"

#include "core/DateTime.h"
#include "fleet/ui/EdycjaKomponentow.h"
#include "fleet/ui/Komponenty_Podglad.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"

#include <QDate>
#include <QDir>

namespace velmo {

namespace {

struct KompShotRekord
{
    const char *nazwa;
    std::int32_t xid, rodzaj, kod, typ, sn;
    const char *k1, *k2;
};

const KompShotRekord kKompShotRekordy[] = {
        {"Naczepa Schmitz S.KO", 7001, 1, 7001, 0, 120001, "Chłodnia", "Trasa krajowa"},
        {"Naczepa Krone Profi", 7002, 1, 7002, 0, 10001, "Plandeka", "Trasa krajowa"},
        {"Naczepa Wielton NS3", 7003, 1, 7003, 0, 10001, "Plandeka", "Eksport"},
        {"Pług obrotowy Kverneland", 311, 2, 0x0A1B2C, 1, 190001, "Uprawa", "Pole"},
        {"Brona talerzowa Väderstad", 312, 2, 0x0A1B2D, 1, 190001, "Uprawa", "Pole"},
        {"Siewnik Amazone D9", 313, 2, 0x0B0101, 1, 190002, "Siew", "Pole"},
        {"Opryskiwacz Pilmet", 314, 2, 0x0B0102, 1, 10001, "Ochrona roślin", "Pole"},
        {"Przyczepa Metal-Fach", -1, 0, 0x2F11AA, 0, 10001, "Transport", ""},
};

QString kompShotNazwaSN(std::int32_t sn)
{
    switch (sn) {
    case 120001:
        return QStringLiteral("EL 4K211 Scania");
    case 190001:
        return QStringLiteral("Ciągnik John Deere 6R");
    case 190002:
        return QStringLiteral("Ciągnik Fendt 724");
    default:
        return QString();
    }
}

QString kompShotKatalog()
{
    const QString k = programPath(QStringLiteral("BazyXML/komponenty/"));
    QDir().mkpath(k);
    TOBXML_Komponenty t(nullptr, k);
    for (const KompShotRekord &p : kKompShotRekordy) {
        auto r = t.NowyRekord();
        r->NAZWA = QString::fromUtf8(p.nazwa);
        r->XID = p.xid;
        r->I_RD = p.rodzaj;
        r->I_ID = p.kod;
        r->I_GR = 4;
        r->I_TP = p.typ;
        r->SN = p.sn;
        r->S_K[0] = QString::fromUtf8(p.k1);
        r->S_K[1] = QString::fromUtf8(p.k2);
        r->XDATA = fromQDate(QDate(2026, 12, 1));
        r->XMODDATA = p.xid == 7002 ? fromQDate(QDate(2026, 12, 20)) : r->XDATA;
        t.Dodaj(std::move(r));
    }
    t.Sortuj();
    t.ZapiszZIndeksem();
    return k;
}

} // namespace

void registerComponentsShots()
{
    registerShot(QStringLiteral("TOEdycjaKomponentow"), [] {
        auto *w = new TOEdycjaKomponentow(nullptr, kompShotKatalog());
        w->Logika.NazwaPojazduZSN = &kompShotNazwaSN;
        w->podglad = [] {
            return nullptr;
        };
        w->resize(1160, 600);
        w->show();
        w->cbHex->setChecked(true);
        w->WybierzWiersz(5);
        return w;
    });
    registerShot(QStringLiteral("TOKomponenty_Podglad"), [] {
        auto *p = new TOKomponenty_Podglad(nullptr, kompShotKatalog());
        p->nazwaPojazdu = [](std::int32_t id) {
            switch (id) {
            case 101:
                return QStringLiteral("EL 4K211 Scania");
            case 15001:
                return QStringLiteral("Ciągnik John Deere 6R");
            case 15002:
                return QStringLiteral("Ciągnik Fendt 724");
            default:
                return QString();
            }
        };
        const TDateTime dzien = fromQDate(QDate(2026, 12, 30));
        p->Logika.Stany = [dzien](std::vector<std::array<std::uint8_t, 48>> &out) {
            out = {StanKomponentu::Zbuduj(1, 7001, 4, 101, dzien + 0.6412, 19.4560, 51.7592),
                   StanKomponentu::Zbuduj(1, 7002, 4, 101, dzien - 6.3, 17.0385, 51.1079),
                   StanKomponentu::Zbuduj(2, 0x0A1B2C, 4, 15001, dzien + 0.4705, 18.9021, 52.0412),
                   StanKomponentu::Zbuduj(2, 0x0A1B2D, 4, 15001, dzien - 1 + 0.6201, 18.9138,
                                          52.0377),
                   StanKomponentu::Zbuduj(2, 0x0B0101, 4, 15002, dzien - 2 + 0.5102, 20.1102,
                                          51.4021)};
        };
        p->Logika.Miejsce = [](double lon, double) {
            if (lon > 20)
                return QStringLiteral("Polska, łódzkie, tomaszowski, Tomaszów Mazowiecki, Pole 7");
            if (lon > 19)
                return QStringLiteral("Polska, łódzkie, Łódź, Łódź, Aleja Włókniarzy");
            if (lon > 18)
                return QStringLiteral("Polska, łódzkie, łęczycki, Łęczyca, Pole Grabów 2");
            return QStringLiteral("Polska, dolnośląskie, Wrocław, Wrocław, Legnicka");
        };
        p->resize(1436, 330);
        p->show();
        p->Timer1Timer();
        p->Timer1Timer();
        p->Timer1.stop();
        return p;
    });
}

} // namespace velmo
