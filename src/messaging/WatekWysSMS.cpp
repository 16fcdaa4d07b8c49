/*
 * Sends queued SMS messages one at a time from a worker thread. Dodaj puts an entry in the queue
 * under its mutex; run wakes after each pause, takes at most one entry and passes it to
 * WyslijJeden, which sends it and hands the result to the GUI thread. Koniec ends both the pause
 * and the loop; Zatrzymaj sets it, joins the thread and logs what was left. The sending, pausing
 * and reporting steps are replaceable functions.
 */
#include "messaging/WatekWysSMS.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeTeksty.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/WywolanieGUI.h"

#include <chrono>
#include <optional>

namespace {

QString bezPolskichLiter(const QString &tekst)
{
    return velmo::fromCp1250(Robocze::BezPolskichLiter(velmo::toCp1250(tekst)));
}

} // namespace

TWatekWysSMS::TWatekWysSMS(QObject *gui, TUslugi uslugi)
    : m_gui(gui)
    , m_uslugi(std::move(uslugi))
{
    setObjectName(QStringLiteral("TWatekWysSMS"));
    // Missing services get defaults here, so run and WyslijJeden may call wyslij, pokazBlad and
    // czekaj without a check; zapiszWyslany has none and stays optional.
    if (!m_uslugi.wyslij) {
        m_uslugi.wyslij = [](const QString &numer, const QString &tekst,
                             velmo::HttpConnection &polaczenie, std::atomic<int> &licznik) {
            return ODostepXML ? ODostepXML->WyslijSMS(numer, tekst, polaczenie, licznik)
                              : StatusXML::NieWyslane;
        };
    }
    if (!m_uslugi.pokazBlad)
        m_uslugi.pokazBlad = &TWatekWysSMS::PokazBlad;
    if (!m_uslugi.czekaj)
        m_uslugi.czekaj = [this](int ms) {
            return czekaj(ms);
        };
}

TWatekWysSMS::~TWatekWysSMS()
{
    Zatrzymaj();
}

void TWatekWysSMS::Dodaj(const QString &numer, const QString &tekst)
{
    KomSMS::TRekEkran e;
    e.Numer = numer.left(KomSMS::TRekEkran::kNumer);
    e.Tresc = tekst;
    std::lock_guard lock(m_kolejkaMutex);
    Kolejka.push_back(std::move(e));
}

int TWatekWysSMS::DlugoscKolejki() const
{
    std::lock_guard lock(m_kolejkaMutex);
    return static_cast<int>(Kolejka.size());
}

void TWatekWysSMS::Zatrzymaj()
{
    {
        // The flag changes under the mutex of the pause: otherwise it could be set between the
        // predicate's check and the sleep, the notification would be lost and the stop would wait
        // out the pause.
        std::lock_guard lock(m_czekanieMutex);
        Koniec = true;
    }
    m_czekanie.notify_all();
    if (isRunning())
        velmo::joinPumping(*this, m_gui);
    std::deque<KomSMS::TRekEkran> pozostale;
    {
        std::lock_guard lock(m_kolejkaMutex);
        pozostale.swap(Kolejka);
    }
    // not sent, but never lost without a trace
    for (const KomSMS::TRekEkran &e : pozostale) {
        const QString tekst = velmo::fromCp1250(ObslXML::KodujKonceLinii(velmo::toCp1250(e.Tresc)));
        TraceBledow(QStringLiteral("SMS nie wysłany (zamknięcie programu): %1: %2")
                            .arg(e.Numer, tekst));
    }
}

QString TWatekWysSMS::TekstBledu(int kod)
{
    switch (kod) {
    case 214:
        return QStringLiteral("Brak zezwolenia na usługę wysyłania SMS.\rSkontaktuj się z "
                              "usługodawcą.");
    case 215:
        return QStringLiteral("Brak grupy eksportu");
    case 225:
        return QStringLiteral("Numer telefonu nie jest na liście dozwolonych numerów.\rSkontaktuj "
                              "się z usługodawcą w celu ustalenia dozwolonych numerów.");
    default:
        return {};
    }
}

void TWatekWysSMS::PokazBlad(int kod)
{
    const QString tekst = TekstBledu(kod);
    if (!tekst.isEmpty())
        Robocze::Komunikat(tekst, QStringLiteral("Uwaga"));
}

bool TWatekWysSMS::czekaj(int ms)
{
    std::unique_lock lock(m_czekanieMutex);
    m_czekanie.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Koniec.load(); });
    return !Koniec.load();
}

void TWatekWysSMS::run()
{
    // the connection belongs to this thread; the stop also ends a request the server holds, and
    // the server access's watchdog drops one that runs past its limit
    velmo::HttpConnection polaczenie;
    velmo::HttpConnection::setThreadStopFlag(&Koniec);
    TODostepXML *dx = ODostepXML;
    if (dx)
        dx->NadzorujPolaczenie(&polaczenie, &LicznikZapytan);
    // The first pause comes before the first send, so an entry added right after the start waits
    // up to five seconds.
    if (m_uslugi.czekaj(kOkresMs)) {
        while (!Koniec) {
            std::optional<KomSMS::TRekEkran> e;
            {
                std::lock_guard lock(m_kolejkaMutex);
                if (!Kolejka.empty()) {
                    // The entry leaves the queue before the send, so the lock is not held during
                    // the request and a failed message is not retried.
                    e = std::move(Kolejka.front());
                    Kolejka.pop_front();
                }
            }
            if (e)
                WyslijJeden(*e, polaczenie);
            if (!m_uslugi.czekaj(kOkresMs))
                break;
        }
    }
    // Supervision ends while `polaczenie` still exists, because the server access was given a
    // pointer to this local.
    if (dx)
        dx->ZakonczNadzor(&polaczenie);
    velmo::HttpConnection::setThreadStopFlag(nullptr);
}

void TWatekWysSMS::WyslijJeden(const KomSMS::TRekEkran &e, velmo::HttpConnection &polaczenie)
{
    const QString tekst = bezPolskichLiter(e.Tresc);
    const int status = m_uslugi.wyslij(e.Numer, tekst, polaczenie, LicznikZapytan);
    if (status == StatusXML::OK) {
        ++Wyslane;
        // The call blocks until the lambda has run on the GUI thread, which makes capturing these
        // locals by reference valid and lets Numer and Tresc be written without a lock.
        velmo::runOnThreadOf(m_gui, [&] {
            Numer = e.Numer;
            Tresc = tekst;
            if (m_uslugi.zapiszWyslany)
                m_uslugi.zapiszWyslany(Numer, Tresc);
        });
    } else {
        ++Bledy;
        velmo::runOnThreadOf(m_gui, [&] {
            KodBledu = status;
            m_uslugi.pokazBlad(KodBledu);
        });
    }
}
