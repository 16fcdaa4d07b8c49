#include "server/PrzekaznikSMS.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/HttpConnection.h"
#include "platform/InstallationId.h"
#include "server/DostepXML.h"
#include "server/Logowanie.h"
#include "server/RozkazXML.h"

#include <QThread>

TWatekKomBazy::TWatekKomBazy(TUslugi uslugi, std::atomic<int> &licznikZadania)
    : m_uslugi(std::move(uslugi))
    , m_licznik(licznikZadania)
{
    if (!m_uslugi.spij)
        m_uslugi.spij = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
    if (!m_uslugi.identyfikatorInstalacji)
        m_uslugi.identyfikatorInstalacji = [] { return velmo::installationId(); };
}

TWatekKomBazy::~TWatekKomBazy()
{
    ZwolnijPolaczenie();
}

void TWatekKomBazy::ZwolnijPolaczenie()
{
    Polaczenie.store(nullptr);
    m_http.reset();
}

// --- GUI side --------------------------------------------------------------------------------

bool TWatekKomBazy::Kolejkuj(const TZadanieSMS &zadanie)
{
    velmo::WaitLockGuard lock(m_zamek, kZamekMs);
    if (!lock)
        return false;
    TZadanieSMS z = zadanie;
    z.Tresc.truncate(kDlugoscTresci);
    m_kolejka.push_back(std::move(z));
    return true;
}

bool TWatekKomBazy::OznaczSlot(std::int32_t sn, std::int32_t idPojazdu, int rodzaj)
{
    if (!((rodzaj >= 0 && rodzaj < TSlotSMS::kRodzaje) || rodzaj == kWszystkieUstawienia))
        return false;
    velmo::WaitLockGuard lock(m_zamek, kZamekMs);
    if (!lock)
        return false;
    TSlotSMS *slot = nullptr;
    for (TSlotSMS &s : m_sloty)
        if (s.SN == sn) {
            slot = &s;
            break;
        }
    if (!slot)
        for (TSlotSMS &s : m_sloty)
            if (s.SN == 0) {
                slot = &s;
                break;
            }
    if (!slot)
        return false;
    slot->SN = sn;
    slot->IdPojazdu = idPojazdu;
    if (rodzaj == kWszystkieUstawienia) {
        for (int k = 2; k < TSlotSMS::kRodzaje; ++k)
            slot->Rodzaje[std::size_t(k)].Czeka = true;
    } else {
        slot->Rodzaje[std::size_t(rodzaj)].Czeka = true;
    }
    return true;
}

std::size_t TWatekKomBazy::DlugoscKolejki()
{
    velmo::WaitLockGuard lock(m_zamek, kZamekMs);
    return m_kolejka.size();
}

TSlotSMS TWatekKomBazy::Slot(int i)
{
    velmo::WaitLockGuard lock(m_zamek, kZamekMs);
    return m_sloty[std::size_t(i)];
}

void TWatekKomBazy::PrzerwijZadanie()
{
    if (velmo::HttpConnection *c = Polaczenie.load())
        if (const std::uint64_t id = c->runningRequest())
            c->abort(id);
}

// --- relay side ------------------------------------------------------------------------------

TWatekKomBazy::TWynikPostu TWatekKomBazy::post(const QByteArray &text, int naWyjatek)
{
    TWynikPostu w;
    try {
        if (!m_http) {
            // the connection belongs to the thread that runs the cycles
            m_http = std::make_unique<velmo::HttpConnection>();
            Polaczenie.store(m_http.get());
        }
        const TSerwerSMS serwer = m_uslugi.serwer ? m_uslugi.serwer() : TSerwerSMS{};
        m_licznik.store(0);
        const velmo::HttpResult r = m_http->post(serwer.Adres, text);
        const bool dropped = m_licznik.load() == -2;
        m_licznik.store(-1);
        if (dropped)
            w.status = StatusXML::Przerwane;
        else if (!r.sent)
            w.status = naWyjatek;
        else {
            w.status = r.status;
            w.body = r.body;
        }
    } catch (...) {
        m_licznik.store(-1);
        w.status = naWyjatek;
    }
    return w;
}

int TWatekKomBazy::RozkazSMS(const TZadanieSMS &zadanie)
{
    if (m_idSesji.isEmpty())
        return StatusXML::SesjaNieznana;
    TRozkazXML q("RozkazSMS", m_idSesji);
    q.dodaj("SNPOJAZD", zadanie.SN)
            .dodaj("TRESC", QByteArrayView(zadanie.Tresc))
            .dodajLinie("<START_ANALIZY_ZMIAN></START_ANALIZY_ZMIAN>");
    const QByteArray text = q.tekst();
    if (text.isEmpty())
        return StatusXML::Wyjatek; // a text that would change the request is never sent
    return post(text, StatusXML::NieWyslaneWatku).status;
}

int TWatekKomBazy::Zaloguj()
{
    if (m_pauzaLogowania > 0) {
        m_idSesji.clear();
        return StatusXML::BrakLogowania;
    }
    const TSerwerSMS serwer = m_uslugi.serwer ? m_uslugi.serwer() : TSerwerSMS{};
    QByteArray login, password;
    if (!ObslXML::RozbierzLoginHaslo(serwer.Kod, login, password)) {
        if (m_pauzaLogowania == 0)
            m_pauzaLogowania = kPauzaLogowania;
        m_idSesji.clear();
        return StatusXML::BrakLogowania;
    }
    m_idSesji.clear();
    try {
        // the login of the data server without its last two lines (the notices and the version)
        QByteArray text = Logowanie::TekstZadania(login, password,
                                                  m_uslugi.identyfikatorInstalacji(), 0);
        for (int i = 0; i < 2; ++i)
            text.truncate(text.lastIndexOf("\r\n"));
        const TWynikPostu w = post(text, StatusXML::WyjatekLogowania);
        if (w.status == StatusXML::OK && !w.body.isEmpty()) {
            QByteArray id;
            if (ObslXML::WartoscZnacznika(w.body, "IDSESJI", id))
                m_idSesji = id;
        }
        return w.status;
    } catch (...) {
        return StatusXML::WyjatekLogowania;
    }
}

int TWatekKomBazy::PrzeslijOdebraneSMS(QByteArray &odpowiedz)
{
    odpowiedz.clear();
    if (m_idSesji.isEmpty())
        return StatusXML::SesjaNieznana;
    const TWynikPostu w = post(TRozkazXML("PrzeslijOdebraneSMS", m_idSesji).tekst(),
                               StatusXML::NieWyslaneWatku);
    if (w.status == StatusXML::OK)
        odpowiedz = w.body;
    return w.status;
}

void TWatekKomBazy::pokazBlad(int kod)
{
    m_kodBledu = kod;
    if (m_uslugi.blad)
        m_uslugi.blad(QStringLiteral("Błąd łączności XML"),
                      QStringLiteral("Kod: ") + QString::number(kod), velmo::kolorRGB(255, 0, 0),
                      10);
}

void TWatekKomBazy::dopiszLog(const TZadanieSMS &zadanie)
{
    if (m_uslugi.plikLogu.isEmpty())
        return;
    const QString line = velmo::fromCp1250(Robocze::DataCzasTekst(m_uslugi.teraz())) + u'^'
                         + QString::number(zadanie.SN) + u'^'
                         + velmo::fromCp1250(zadanie.Tresc.mid(4)) + u'^';
    velmo::DopiszDoPliku(line, m_uslugi.plikLogu);
}

void TWatekKomBazy::wyslij()
{
    std::optional<TZadanieSMS> zadanie;
    {
        velmo::WaitLockGuard lock(m_zamek, kZamekMs);
        if (lock && !m_kolejka.empty()) {
            zadanie = std::move(m_kolejka.front());
            m_kolejka.pop_front();
        }
    }
    if (!zadanie)
        return;
    int s = RozkazSMS(*zadanie);
    if (s == StatusXML::SesjaNieznana) {
        Zaloguj();
        if (m_idSesji.isEmpty() && m_pauzaLogowania == 0)
            m_pauzaLogowania = kPauzaLogowania;
        s = RozkazSMS(*zadanie);
    }
    if (s == StatusXML::OK) {
        dopiszLog(*zadanie);
        m_nadsluch = 0;
    } else {
        pokazBlad(s); // the command is dropped
    }
}

void TWatekKomBazy::Cykl()
{
    if (m_pauzaLogowania > 0)
        --m_pauzaLogowania;
    wyslij();
    if (Koniec)
        return;
    ++m_licznikCykli;
    if (m_nadsluch < kNadsluchCykli) {
        ++m_nadsluch;
        if (m_licznikCykli % 7 == 3)
            SprawdzPotwierdzenia();
    }
}

void TWatekKomBazy::SprawdzPotwierdzenia()
{
    {
        velmo::WaitLockGuard lock(m_zamek, kZamekMs);
        if (!lock)
            return;
        bool waiting = false;
        for (const TSlotSMS &s : m_sloty)
            for (const TPotwierdzenieSMS &p : s.Rodzaje)
                waiting = waiting || (s.SN != 0 && p.Czeka);
        if (!waiting)
            return;
    }
    QByteArray answer;
    int s = PrzeslijOdebraneSMS(answer);
    if (Koniec)
        return;
    if (s == StatusXML::SesjaNieznana) {
        Zaloguj();
        if (m_idSesji.isEmpty() && m_pauzaLogowania == 0)
            m_pauzaLogowania = kPauzaLogowania;
        s = PrzeslijOdebraneSMS(answer);
    }
    if (Koniec)
        return;
    if (s == StatusXML::OK)
        CzytajPotwierdzenia(answer);
    else
        pokazBlad(s);
}

void TWatekKomBazy::CzytajPotwierdzenia(const QByteArray &odpowiedz)
{
    const QList<QByteArray> lines = velmo::splitLines(odpowiedz);
    int first = 0, closing = 0;
    for (int start = 0; !Koniec && velmo::nextBlockRange(lines, "WIADOMOSC", start, first, closing);
         start = closing) {
        std::optional<std::int32_t> sn, typ;
        std::optional<TDateTime> czas;
        std::int32_t danaI = 0;
        QByteArray danaS;
        QByteArray tag, value;
        for (int i = first + 1; i < closing; ++i) {
            if (!ObslXML::RozbierzLinie(lines[i], tag, value))
                continue;
            if (tag == "SNPOJAZD")
                sn = velmo::parseInt32(QByteArrayView(value)).value_or(0);
            else if (tag == "TYP")
                typ = velmo::parseInt32(QByteArrayView(value)).value_or(0);
            else if (tag == "CZAS")
                czas = Robocze::TekstXMLNaDataCzas(value);
            else if (tag == "DANA_I1")
                danaI = velmo::parseInt32(QByteArrayView(value)).value_or(0);
            else if (tag == "DANA_S1")
                danaS = value;
        }
        if (!sn || *sn == 0 || !typ || *typ == 0 || !czas || *typ < 1 || *typ > 46)
            continue;
        std::optional<TSlotSMS> kopia;
        {
            velmo::WaitLockGuard lock(m_zamek, kZamekMs);
            if (!lock)
                continue;
            for (const TSlotSMS &s : m_sloty)
                if (s.SN == *sn) {
                    kopia = s;
                    break;
                }
        }
        if (!kopia)
            continue;
        if (*typ >= 28 && *typ <= 36 && m_uslugi.odpytajWkrotce)
            m_uslugi.odpytajWkrotce();
        TPotwierdzenieSMS &p = kopia->Rodzaje[std::size_t(*typ)];
        p.Czas = *czas;
        p.DanaI = danaI;
        p.DanaS = danaS.left(kDlugoscDanej);
        p.Czeka = false;
        if (m_uslugi.potwierdzenie)
            m_uslugi.potwierdzenie(*kopia, *typ);
        m_uslugi.spij(5000);
    }
}
