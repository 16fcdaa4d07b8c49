#include "server/TransmisjaDev.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "server/AdresySerwerow.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/WarstwaBaz.h"
#include "server/WywolanieGUI.h"

#include <QThread>

#include <algorithm>

TOTransmisjaDev *OTransmisjaDev = nullptr;

namespace {

constexpr velmo::TColor kCzerwony = velmo::kolorRGB(255, 0, 0);
constexpr velmo::TColor kCzarny = 0;

} // namespace

TOTransmisjaDev::TOTransmisjaDev(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOTransmisjaDev"));
    OTransmisjaDev = this;
    Teraz = [] { return velmo::now(); };
    PlikLogu = velmo::executableFolder() + QStringLiteral("logwyss.log");
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TOTransmisjaDev::Timer1Timer);
}

TOTransmisjaDev::~TOTransmisjaDev()
{
    m_timer1.stop();
    ZatrzymajWatek();
    if (OTransmisjaDev == this)
        OTransmisjaDev = nullptr;
}

void TOTransmisjaDev::DataModuleCreate()
{
    WczytajTeksty();
    LicznikZadania = -1;
    m_timer1.start();
    UruchomWatek();
}

void TOTransmisjaDev::WczytajTeksty()
{
    PomoceVL::SlownikWczytaj(m_teksty, QStringLiteral("TransDev.txt"));
}

QString TOTransmisjaDev::Tekst(const char *klucz) const
{
    return PomoceVL::SlownikTekst(m_teksty, QString::fromLatin1(klucz));
}

// --- the relay thread ------------------------------------------------------------------------

TWatekKomBazy::TUslugi TOTransmisjaDev::uslugi()
{
    TWatekKomBazy::TUslugi u;
    u.serwer = [this] {
        TWatekKomBazy::TSerwerSMS s;
        velmo::runOnThreadOf(this, [&s] {
            if (OAdresySerwerow) {
                s.Adres = velmo::fromCp1250(OAdresySerwerow->Aktywny.AdresSMS);
                s.Kod = OAdresySerwerow->Aktywny.KodSMS;
            }
        });
        return s;
    };
    u.blad = [this](const QString &l1, const QString &l2, velmo::TColor kolor, int sekundy) {
        velmo::runOnThreadOf(this, [&] {
            // a request ended by the relay's stop is no connection error to show
            if (!(m_watek && m_watek->Koniec))
                pokazCzasowy(l1, l2, kolor, sekundy);
        });
    };
    u.potwierdzenie = [this](const TSlotSMS &slot, int rodzaj) {
        velmo::runOnThreadOf(this, [&] { PokazPotwierdzenie(slot, rodzaj); });
    };
    u.odpytajWkrotce = [] {
        if (OKontaktXML)
            OKontaktXML->OdpytajWkrotce();
    };
    u.spij = [this](int ms) {
        // the pause after a confirmation; the relay's end must not wait for it
        const int total = ms == 5000 ? PauzaPotwierdzeniaMs : ms;
        for (int slept = 0; slept < total && !(m_watek && m_watek->Koniec); slept += 20)
            QThread::msleep(static_cast<unsigned long>(std::min(20, total - slept)));
    };
    u.teraz = [this] { return Teraz(); };
    u.plikLogu = PlikLogu;
    return u;
}

void TOTransmisjaDev::UruchomWatek()
{
    if (WatekDziala())
        return;
    ZatrzymajWatek(); // a finished thread goes first
    m_watek = std::make_unique<TWatekKomBazy>(uslugi(), LicznikZadania);
    TWatekKomBazy *w = m_watek.get();
    const int okres = OkresCykluMs;
    m_thread.reset(QThread::create([w, okres] {
        // the stop also ends a request the SMS server holds (the watchdog does not tick while
        // the stop joins, and the connection has no time-out of its own)
        velmo::HttpConnection::setThreadStopFlag(&w->Koniec);
        while (!w->Koniec) {
            for (int slept = 0; slept < okres && !w->Koniec; slept += 20)
                QThread::msleep(static_cast<unsigned long>(std::min(20, okres - slept)));
            if (w->Koniec)
                break;
            w->Cykl();
        }
        w->ZwolnijPolaczenie(); // made in this thread, it goes with it
    }));
    m_thread->setObjectName(QStringLiteral("TWatekKomBazy"));
    m_thread->start();
}

TWatekKomBazy &TOTransmisjaDev::PrzekaznikBezWatku()
{
    if (!m_watek)
        m_watek = std::make_unique<TWatekKomBazy>(uslugi(), LicznikZadania);
    return *m_watek;
}

void TOTransmisjaDev::ZatrzymajWatek()
{
    if (m_watek)
        m_watek->Koniec = true;
    if (m_thread) {
        velmo::joinPumping(*m_thread, this);
        m_thread.reset();
    }
    m_watek.reset();
}

bool TOTransmisjaDev::WatekDziala() const
{
    return m_watek && m_thread && !m_watek->Koniec && !m_thread->isFinished();
}

void TOTransmisjaDev::Timer1Timer()
{
    int v = LicznikZadania.load();
    if (v < 0)
        return;
    if (v + 1 > kLimitTykniec) {
        if (LicznikZadania.compare_exchange_strong(v, -2) && m_watek)
            m_watek->PrzerwijZadanie();
    } else {
        LicznikZadania.compare_exchange_strong(v, v + 1);
    }
}

void TOTransmisjaDev::pokazCzasowy(const QString &linia1, const QString &linia2,
                                   velmo::TColor kolor, int sekundy)
{
    const QString button = Tekst("bZamknij");
    if (OPomoceVL)
        OPomoceVL->PokazKomunikatCzasowy(linia1, linia2, kolor, sekundy, button);
    else if (auto *okno = PomoceVL::OknoKomunikatu())
        okno->PokazKomunikat(linia1, linia2, kolor, sekundy, button);
}

void TOTransmisjaDev::wyslijSMS(std::int32_t idPojazdu, const QByteArray &tekst, int rodzaj,
                                bool cicho)
{
    TRekWBPojazd p;
    if (!OWarstwaBaz || !OWarstwaBaz->KopiujPojazd(idPojazdu, p)) {
        if (!cicho)
            pokazCzasowy(Tekst("SendSMSBAD"), Tekst("SMSErrorPobrDane"), kCzerwony, 15);
        return;
    }
    if (p.Kod == "0000" && !cicho) {
        pokazCzasowy(Tekst("SendSMSBAD"), Tekst("SMSErrorBrakKod"), kCzerwony, 15);
        return;
    }
    if (!m_watek)
        return;
    m_watek->Kolejkuj(TZadanieSMS{p.SN, p.Kod + tekst});
    m_watek->OznaczSlot(p.SN, p.Id, rodzaj);
    if (!cicho)
        pokazCzasowy(Tekst("SendSMSOK"), QString(), kCzarny, 15);
}

void TOTransmisjaDev::WyslijSMSZgloszenia(std::int32_t idPojazdu, bool cicho)
{
    wyslijSMS(idPojazdu, "#stan##", TWatekKomBazy::kKomendaStan, cicho);
}

void TOTransmisjaDev::WyslijSMSWielopozycyjny(std::int32_t idPojazdu)
{
    const int minutes = oglowny ? oglowny->OpcjeZaaw.WielpozMin() : 30;
    wyslijSMS(idPojazdu, "#pozycje#" + QByteArray::number(minutes) + "#",
              TWatekKomBazy::kKomendaPozycje, false);
}

bool TOTransmisjaDev::TekstPotwierdzenia(const TSlotSMS &slot, int rodzaj, QString &tytul,
                                         QString &linia) const
{
    if (rodzaj < 0 || rodzaj >= TSlotSMS::kRodzaje)
        return false;
    const TPotwierdzenieSMS &p = slot.Rodzaje[std::size_t(rodzaj)];
    const TRekWBPojazd *v = OWarstwaBaz ? OWarstwaBaz->PojazdWgSN(slot.SN) : nullptr;
    const QString name = v ? v->NazwaTekst() : QStringLiteral("Brak:") + QString::number(slot.SN);
    const QString text = velmo::fromCp1250(p.DanaS);
    const QString number = QString::number(p.DanaI);
    const QString sep = QStringLiteral(":  ");
    struct Row
    {
        int kind;
        const char *key;
        enum { Name, Text, Number, Minutes, Volts } value;
    };
    static constexpr Row kRows[] = {
            {2, "SMSOdbIP", Row::Text},          {3, "SMSOdbADR", Row::Text},
            {4, "SMSOdbPORT", Row::Number},      {5, "SMSOdbMinGSM", Row::Number},
            {6, "SMSOdbTransOut", Row::Minutes}, {7, "SMSOdbAPN", Row::Text},
            {8, "SMSOdbINIT", Row::Name},        {14, "SMSOdbCLIPNR", Row::Text},
            {15, "SMSOdbCLIPWE", Row::Text},     {16, "SMSOdbCLIPOkr", Row::Minutes},
            {17, "SMSOdbStartGPRS", Row::Name},  {18, "SMSOdbVMin", Row::Volts},
            {19, "SMSOdbRestart", Row::Name},    {20, "SMSOdbImmo", Row::Number},
            {21, "SMSOdbImmoDrzwi", Row::Number}, {22, "SMSOdbImmoKlucz1", Row::Text},
            {23, "SMSOdbImmoKlucz1", Row::Text}, {25, "SMSOdbSMSC", Row::Text},
            {26, "SMSOdbTel1", Row::Text},       {27, "SMSOdbTel2", Row::Text},
            {28, "SMSOdbPoz", Row::Name},
    };
    tytul.clear();
    linia.clear();
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [&](const Row &r) { return r.kind == rodzaj; });
    if (row != std::end(kRows)) {
        tytul = Tekst(row->key);
        switch (row->value) {
        case Row::Name: linia = name; break;
        case Row::Text: linia = name + sep + text; break;
        case Row::Number: linia = name + sep + number; break;
        case Row::Minutes: linia = name + sep + number + QStringLiteral("min"); break;
        case Row::Volts: linia = name + sep + number + QStringLiteral("V"); break;
        }
    } else if (rodzaj >= 9 && rodzaj <= 12) {
        tytul = Tekst("SMSOdbSterWy") + u' ' + QString::number(rodzaj - 8);
        linia = name + sep + (p.DanaI == 1 ? Tekst("StanAkt") : Tekst("StanNieakt"));
    } else if (rodzaj == 24) {
        tytul = Tekst("SMSOdbStanGPRS");
        const char *key = p.DanaI == 0   ? "GPRSStanOff"
                          : p.DanaI == 1 ? "GPRSStanON"
                          : p.DanaI == 2 ? "GPRSStanPL"
                                         : "GPRSStanAL";
        linia = name + sep + Tekst(key);
    } else if (rodzaj >= 29 && rodzaj <= 36) {
        // the key of the alarm: "SMSOdbAlarm1" .. "SMSOdbAlarm8"
        tytul = Tekst(QByteArray("SMSOdbAlarm" + QByteArray::number(rodzaj - 28)).constData());
        linia = name;
    } else if (rodzaj == 37) {
        tytul = Tekst("SMSOdbWielpoz");
        linia = Tekst("SMSOdbWielpoz1") + u' ' + name;
    } else {
        return false;
    }
    return !tytul.isEmpty();
}

void TOTransmisjaDev::PokazPotwierdzenie(const TSlotSMS &slot, int rodzaj)
{
    QString title, line;
    if (TekstPotwierdzenia(slot, rodzaj, title, line))
        pokazCzasowy(title, line, kCzarny, 10);
}

// --- the current states ----------------------------------------------------------------------

void TOTransmisjaDev::ZbudujStany()
{
    if (oglowny)
        Stany.DlugoscOgonaGodzin = oglowny->ConfigCfg.DlugoscOgona;
    if (OWarstwaBaz)
        Stany.ZbudujStany(*OWarstwaBaz);
    else
        Stany.ZbudujStany(std::vector<std::pair<std::int32_t, std::int32_t>>{});
}

void TOTransmisjaDev::OglosZmiany()
{
    const QList<std::int32_t> ids = Stany.ZbierzZmiany();
    if (ids.isEmpty())
        return;
    if (ZarzadzanieSledzeniem)
        for (std::int32_t id : ids)
            if (const TStanPojazdu *e = Stany.StanPojazdu(id))
                ZarzadzanieSledzeniem(id, *e);
    Q_EMIT stanyZmienione(ids);
}

void TOTransmisjaDev::WlaczOdpytywanie()
{
    if (OKontaktXML)
        OKontaktXML->WlaczOdpytywanie();
}

void TOTransmisjaDev::OdswiezOgony()
{
    if (OgonyTrwa)
        return;
    OgonyTrwa = true;
    const TDateTime now = Teraz();
    const int hours = oglowny ? oglowny->ConfigCfg.DlugoscOgona : Stany.DlugoscOgonaGodzin;
    auto needs = [now](const TStanPojazdu &e) {
        const TDateTime first = PomoceEV::CzasPierwszegoRekordu(e.OgonPozycji);
        return e.OgonPozycji.empty() || first == 0 || Robocze::RoznicaMinut(now - first) < 600;
    };
    // one pass over the vehicles: one that the server has no points for must not be asked for
    // again and again
    std::vector<std::int32_t> ids;
    for (const auto &e : Stany.Stany())
        if (needs(*e))
            ids.push_back(e->IdPojazdu);
    constexpr std::size_t kPartia = 50;
    for (std::size_t from = 0; from < ids.size(); from += kPartia) {
        QByteArray list;
        for (std::size_t i = from; i < std::min(ids.size(), from + kPartia); ++i) {
            if (!list.isEmpty())
                list += ',';
            list += QByteArray::number(ids[i]);
        }
        std::vector<TRekZdarzenieLite> points;
        int w = WynikRAW::Wyjatek;
        const TDateTime od = now - hours / 24.0;
        if (m_pobierzOgony) {
            w = m_pobierzOgony(list, points, od, now);
        } else {
            TOXMLDataRAW raw;
            w = raw.PobierzZdarzeniaLiteSurowe(list, points, od, now);
        }
        if (w != WynikRAW::OK)
            continue;
        OgonyWczytane = true;
        std::int32_t current = 0;
        TStanPojazdu *entry = nullptr;
        bool first = true;
        for (const TRekZdarzenieLite &p : points) {
            if (first || p.Id() != current) {
                first = false;
                current = p.Id();
                entry = Stany.StanPojazdu(current);
                if (entry)
                    entry->OgonPozycji.clear();
            }
            if (entry)
                entry->OgonPozycji.push_back(p);
        }
    }
    for (const auto &e : Stany.Stany())
        PrzerzedzOgon(e->OgonPozycji);
    OgonyTrwa = false;
}

void TransmisjaDev::KopiujPozycjeStanu(const std::vector<TRekKomunikatTerminala> &zrodlo,
                                       std::vector<TRekKomunikatDoWyswietlenia> &cel,
                                       const TOWarstwaBaz *baza)
{
    cel.clear();
    for (const TRekKomunikatTerminala &k : zrodlo) {
        TRekKomunikatDoWyswietlenia d;
        d.Komunikat = k;
        d.Kolor = velmo::kolorRGB(241, 242, 195);
        if (const TRekGrupaKart *g = baza ? baza->GrupaKart(k.ID) : nullptr) {
            d.Nazwa = g->KEN.left(40);
            for (const TRekRegulaKart &r : g->Reguly) {
                if (k.TR.contains(r.SK)) {
                    d.Kolor = r.KT;
                    d.KolorTekstu = r.KN;
                    d.AB = r.AB;
                    break;
                }
            }
        }
        const auto at = std::find_if(cel.begin(), cel.end(), [&](const TRekKomunikatDoWyswietlenia &o) {
            return o.Komunikat.CZ > k.CZ;
        });
        cel.insert(at, std::move(d));
    }
}
