// A haulier with a farm: three trailers taking turns behind the first truck, RFID implements of
// two tractors, one component still only local.
#include "fleet/ui/KomponentyShots.h"

#include "core/DateTime.h"
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "fleet/ui/EdycjaKomponentow.h"
#include "fleet/ui/LMEdycjaKlientow.h"
#include "fleet/ui/Komponenty_Podglad.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/GridModel.h"
#include "platform/ui/Shots.h"

#include <QApplication>
#include <QDate>
#include <QDir>

#include <vector>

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

// The clients base: a mill with three addresses already geocoded around Łódź and two more
// customers.
QString klientShotKatalog()
{
    const QString k = programPath(QStringLiteral("BazyXML/klienci/"));
    QDir().mkpath(k);
    TOBXML_Klienci t(nullptr, k);
    struct Adres
    {
        const char *miasto, *ulica, *nr, *kod;
        double la, lo;
    };
    const struct
    {
        const char *nazwa, *tel, *opis;
        std::int32_t xid;
        std::vector<Adres> adresy;
    } klienci[] = {
            {"Młyn Zbożowy Łęczyca", "+48 24 721 30 11", "Odbiór pszenicy, rampa 2", 4101,
             {{"Łódź", "Piotrkowska", "120", "90-006", 51.7592, 19.4560},
              {"Zgierz", "Łódzka", "15", "95-100", 51.8550, 19.4062},
              {"Pabianice", "Zamkowa", "3", "95-200", 51.6645, 19.3547}}},
            {"Hurtownia Agro-Serwis", "+48 605 123 456", "Nawozy i środki ochrony", 4102,
             {{"Radom", "Żeromskiego", "44", "26-600", 51.4027, 21.1471}}},
            {"Piekarnia Kłos", "+48 42 640 22 10", "", -1, {}},
    };
    for (const auto &c : klienci) {
        auto r = t.NowyRekord();
        r->NAZWA = QString::fromUtf8(c.nazwa);
        r->S_NRT = QString::fromUtf8(c.tel);
        r->S_OP = QString::fromUtf8(c.opis);
        r->XID = c.xid;
        r->XDATA = c.xid > 0 ? fromQDate(QDate(2026, 12, 1)) : 0;
        r->XMODDATA = r->XDATA > 0 ? r->XDATA : fromQDate(QDate(2026, 12, 29));
        for (size_t i = 0; i < c.adresy.size(); ++i) {
            TRekLokalizacjaKlienta &l = r->L[i];
            l.S_KR = QStringLiteral("Polska");
            l.S_MI = QString::fromUtf8(c.adresy[i].miasto);
            l.S_UL = QString::fromUtf8(c.adresy[i].ulica);
            l.S_NRD = QString::fromUtf8(c.adresy[i].nr);
            l.S_KOD = QString::fromUtf8(c.adresy[i].kod);
            l.F_LA = c.adresy[i].la;
            l.F_LO = c.adresy[i].lo;
        }
        t.Dodaj(std::move(r));
    }
    t.Sortuj();
    t.Zapisz();
    return k;
}

} // namespace

void registerComponentsShots(std::function<void(TOMapaWektorowa &)> kafle)
{
    registerShot(QStringLiteral("TLMEdycjaKlientowForm"), [kafle] {
        auto *w = new TLMEdycjaKlientowForm(nullptr, klientShotKatalog());
        w->resize(1400, 760);
        w->show();
        QApplication::processEvents();
        w->Mapa->Timer1.stop();
        w->Mapa->TiScroll.stop();
        // the mill chosen; its addresses as "Pokaż na Mapie" leaves them (already geocoded)
        for (int row = 0; row < w->Model->rowCount(); ++row)
            if (w->Model->row(row).XID == 4101)
                w->WierszClick(row);
        const TRekKlient *r = w->Logika.Tabela->KlientWgId(4101);
        const auto widok = TLMEdycjaKlientowLogika::WidokKlienta(*r);
        w->Mapa->Logika.Punkty = widok.Punkty;
        w->Mapa->LMPokazNaMapie(widok.SrodekSzer, widok.SrodekDlug);
        // zoomed in on the three towns, as the user would
        w->Mapa->UstawSrodek(widok.SrodekSzer, widok.SrodekDlug, 8);
        w->Mapa->Widok.OczekiwanieKafelkow = 0;
        w->Mapa->Rysuj();
        if (kafle) {
            kafle(w->Mapa->Widok.Mapa());
            w->Mapa->Widok.OczekiwanieKafelkow = 0;
            w->Mapa->Rysuj();
        }
        return w;
    });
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
