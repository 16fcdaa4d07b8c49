// The common course of the binary and file transfers (post, one new login on 201, the stall
// watchdog, progress) and the commands that move files and packs.
#include "server/XMLDataBin.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/WaitLock.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/NadzorTransmisji.h"
#include "server/RozkazXML.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

std::atomic<TPasekTransmisji *> g_wspolnyPasek{nullptr};

// Without the program's shared bar, a large transfer on the GUI thread reports through the
// user-interface service's step window (in hundredths of the announced size); small answers
// would only make it flicker.
class PasekUslugiUI : public TPasekTransmisji
{
public:
    static constexpr qint64 kOdRozmiaru = 1 << 20;

    void Pasek2Start(qint64 rozmiar) override
    {
        Pasek2Ukryj();
        if (rozmiar < kOdRozmiaru)
            return;
        m_rozmiar = rozmiar;
        m_krok = 0;
        m_pokazany = true;
        velmo::ui().progressShow(QStringLiteral("Transmisja danych..."), 100);
    }
    void Pasek2Pozycja(qint64 pozycja) override
    {
        if (!m_pokazany)
            return;
        const int krok = static_cast<int>(std::clamp<qint64>(pozycja * 100 / m_rozmiar, 0, 100));
        if (krok > m_krok) {
            velmo::ui().progressStep(krok - m_krok);
            m_krok = krok;
        }
    }
    void Pasek2Ukryj() override
    {
        if (!m_pokazany)
            return;
        m_pokazany = false;
        velmo::ui().progressHide();
    }

private:
    qint64 m_rozmiar = 1;
    int m_krok = 0;
    bool m_pokazany = false;
};

PasekUslugiUI &pasekUslugiUI()
{
    static PasekUslugiUI p;
    return p;
}

} // namespace

bool velmo::isPlainFileName(QByteArrayView name)
{
    if (name.isEmpty() || name == "." || name.contains("..") || name.contains('/')
        || name.contains('\\'))
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

TOXMLDataBin::TOXMLDataBin(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<velmo::HttpConnection>())
{
    setObjectName(QStringLiteral("TOXMLDataBin"));
    m_http->setTransferTimeout(kLimitOdczytuMs);
    m_http->setProgressCallback([this](qint64 done, qint64 total, bool upload) {
        m_postep.report(done, total, upload, LicznikCzasu);
    });
    m_timer1.setInterval(0);
    connect(&m_timer1, &QTimer::timeout, this, &TOXMLDataBin::Timer1Timer);
}

TOXMLDataBin::~TOXMLDataBin() = default;

void TOXMLDataBin::UstawWspolnyPasek(TPasekTransmisji *pasek)
{
    g_wspolnyPasek = pasek;
}

void TOXMLDataBin::UstawLimitOdczytu(int ms)
{
    m_http->setTransferTimeout(ms);
}

void TOXMLDataBin::uruchomWatchdog()
{
    LicznikCzasu = 0;
    m_timer1.setInterval(m_tykniecieMs);
    m_timer1.start();
}

void TOXMLDataBin::zatrzymajWatchdog()
{
    m_timer1.stop();
    m_timer1.setInterval(0);
}

void TOXMLDataBin::Timer1Timer()
{
    if (!velmo::stallTick(LicznikCzasu, kLimitPrzestoju))
        return;
    zatrzymajWatchdog();
    if (const std::uint64_t id = m_http->runningRequest())
        m_http->abort(id);
}

TOXMLDataBin::Wymiana TOXMLDataBin::wymien(const TRozkazXML &rozkaz, bool watchdog)
{
    return wymienTekst(rozkaz.tekst(), watchdog);
}

TOXMLDataBin::Wymiana TOXMLDataBin::wymienTekst(QByteArray tekst, bool watchdog)
{
    Wymiana w;
    // the shared bar belongs to the GUI thread; a caller's pair takes its place
    m_postep.pair = PostepTransmisji;
    m_postep.bar = nullptr;
    if (!PostepTransmisji && PokazPostep && velmo::onGuiThread()) {
        TPasekTransmisji *shared = g_wspolnyPasek.load();
        m_postep.bar = shared ? shared : &pasekUslugiUI();
    }
    LicznikCzasu = 0;
    if (tekst.isEmpty() || !ODostepXML)
        return w;
    try {
        if (watchdog)
            uruchomWatchdog();
        velmo::HttpResult r;
        auto post = [&] {
            r = velmo::HttpResult{};
            r = m_http->post(ODostepXML->AdresXML(), tekst);
            m_postep.finish();
        };
        post();
        if (r.sent && r.status == StatusXML::SesjaNieznana && LicznikCzasu.load() != -1) {
            ODostepXML->ZalogujPonownie();
            ObslXML::PodmienIdSesji(tekst, ODostepXML->IdSesji());
            velmo::restartStallCount(LicznikCzasu);
            post();
        }
        zatrzymajWatchdog();
        if (LicznikCzasu.load() == -1)
            w.przebieg = Przebieg::Przerwane;
        else if (!r.sent) {
            w.przebieg = Przebieg::Wyjatek;
            w.blad = r.error;
        } else {
            w.status = r.status;
            w.przebieg = r.status == StatusXML::OK ? Przebieg::OK : Przebieg::Status;
            w.odpowiedz = std::move(r.body);
        }
    } catch (...) {
        zatrzymajWatchdog();
        w.przebieg = Przebieg::Wyjatek;
    }
    m_postep.bar = nullptr;
    m_postep.pair = nullptr;
    return w;
}

int TOXMLDataBin::wynikMagazynu(const Wymiana &w) const
{
    switch (w.przebieg) {
    case Przebieg::OK:
        return WynikBin::OK;
    case Przebieg::Status:
        return w.status;
    case Przebieg::Przerwane:
        return WynikBin::Przerwane;
    case Przebieg::Wyjatek:
        break;
    }
    return WynikBin::Wyjatek;
}

int TOXMLDataBin::wynikZadania(const Wymiana &w) const
{
    switch (w.przebieg) {
    case Przebieg::OK:
        return 0;
    case Przebieg::Status:
        return w.status;
    case Przebieg::Przerwane:
        return 2;
    case Przebieg::Wyjatek:
        break;
    }
    return 1;
}

int TOXMLDataBin::wynikPlikuBin(const Wymiana &w) const
{
    switch (w.przebieg) {
    case Przebieg::OK:
        return WynikBin::OK;
    case Przebieg::Status:
        return WynikBin::Status;
    case Przebieg::Przerwane:
        return WynikBin::Przerwane;
    case Przebieg::Wyjatek:
        break;
    }
    return WynikBin::Wyjatek;
}

int TOXMLDataBin::zapiszOdpowiedz(const Wymiana &w, const QString &sciezka)
{
    if (w.przebieg != Przebieg::OK)
        return wynikPlikuBin(w);
    // written beside the target and renamed over it: a reader never sees half a file
    QSaveFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly) || f.write(w.odpowiedz) != w.odpowiedz.size() || !velmo::zatwierdzPlik(f))
        return WynikBin::BladZapisu;
    return WynikBin::OK;
}

// --- files and packs ------------------------------------------------------------------------

int TOXMLDataBin::PobierzObszaryPlik(const QByteArray &indeks, QByteArray &plik)
{
    TRozkazXML r("PrzeslijObszary2", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodajJesli("IDX", QByteArrayView(indeks)).dodajLinie("<TRANSPLIKKOMPR></TRANSPLIKKOMPR>");
    const Wymiana w = wymien(r, false);
    if (w.przebieg == Przebieg::Wyjatek)
        return WynikBin::Wyjatek;
    QByteArray v;
    if (w.przebieg == Przebieg::OK && ObslXML::WartoscZnacznika(w.odpowiedz, "PLIK", v)) {
        plik = v;
        return WynikBin::OK;
    }
    return WynikBin::BrakWartosci;
}

int TOXMLDataBin::CzyPlikGotowy(const QByteArray &plik)
{
    TRozkazXML r("TransPlikCzyJest", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("PLIK", QByteArrayView(plik));
    const Wymiana w = wymien(r, false);
    switch (w.przebieg) {
    case Przebieg::OK:
    case Przebieg::Status:
        return w.status;
    default:
        return WynikBin::Wyjatek;
    }
}

int TOXMLDataBin::PobierzPlikBin(const QByteArray &plik, QByteArray &dane)
{
    TRozkazXML r("TransPlikBin", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("PLIK", QByteArrayView(plik));
    Wymiana w = wymien(r, false);
    dane = std::move(w.odpowiedz);
    return w.przebieg == Przebieg::OK ? StatusXML::OK : wynikPlikuBin(w);
}

int TOXMLDataBin::PobierzPlik(const QByteArray &plik, int lokalizacja, QByteArray &dane)
{
    // the protocol sends this one without a session line; ours carries it, so that the server
    // can tell whose store is read
    TRozkazXML r("BinTransPlikTemp", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("FILE", QByteArrayView(plik));
    if (lokalizacja > 0)
        r.dodaj("LOC", lokalizacja);
    const bool pokaz = PokazPostep;
    PokazPostep = false;
    Wymiana w = wymien(r, true);
    PokazPostep = pokaz;
    dane = std::move(w.odpowiedz);
    return w.przebieg == Przebieg::OK ? StatusXML::OK : wynikPlikuBin(w);
}

int TOXMLDataBin::WyslijPlik(QByteArrayView dane, const QByteArray &sciezka, const QByteArray &plik)
{
    TRozkazXML r("SendFile", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("PATH", QByteArrayView(sciezka)).dodaj("FILE", QByteArrayView(plik));
    r.dodajLinie(ObslXML::LiniaZnacznika(
            0, "PACK", Robocze::StrumienNaTekstBezZer(Robocze::KompresujStrumien(dane))));
    return wynikPlikuBin(wymien(r, true));
}

int TOXMLDataBin::SynchronizujObszary(QByteArrayView paczka, QByteArray &odpowiedz)
{
    TRozkazXML r("SynchronizacjaObszarow3", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodajLinie(ObslXML::LiniaZnacznika(0, "PACK", Robocze::StrumienNaTekstBezZer(paczka)));
    Wymiana w = wymien(r, true);
    if (w.przebieg == Przebieg::OK)
        odpowiedz = std::move(w.odpowiedz);
    return wynikPlikuBin(w);
}

int TOXMLDataBin::WyslijDefAutoRaport(QByteArrayView archiwum, const QByteArray &nazwa)
{
    TRozkazXML r("DefAutoRaport", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("NAZWA", QByteArrayView(nazwa));
    r.dodajLinie(ObslXML::LiniaZnacznika(
            0, "PACK", Robocze::StrumienNaTekstBezZer(Robocze::KompresujStrumien(archiwum))));
    const Wymiana w = wymien(r, true);
    return w.przebieg == Przebieg::OK ? w.status : wynikMagazynu(w);
}

int TOXMLDataBin::pobierzDoProgramu(QByteArrayView rozkaz, const QString &plik, bool komunikat)
{
    // the name comes from the server's vehicle list: it may name a file of the program folder
    // and nothing else
    if (!velmo::isPlainFileName(velmo::toCp1250(plik)))
        return WynikBin::BladZapisu;
    const Wymiana w
            = wymien(TRozkazXML(rozkaz, ODostepXML ? ODostepXML->IdSesji() : QByteArray()), true);
    if (komunikat && w.przebieg == Przebieg::Wyjatek)
        velmo::ui().showMessage(w.blad.isEmpty() ? QStringLiteral("Brak połączenia z serwerem")
                                                 : w.blad,
                                QStringLiteral("Błąd"), velmo::MessageKind::Error);
    return zapiszOdpowiedz(w, velmo::programPath(plik));
}

int TOXMLDataBin::PobierzAktualizacje(const QString &plik)
{
    return pobierzDoProgramu("PrzeslijUpdateXML", plik, false);
}

int TOXMLDataBin::PobierzAdrePak(const QString &plik)
{
    return pobierzDoProgramu("PrzeslijAdrePak", plik, true);
}

int TOXMLDataBin::PobierzReklame(const QString &sciezka)
{
    // sent without a session line by the protocol; see PobierzPlik
    return zapiszOdpowiedz(
            wymien(TRozkazXML("TransReklamaRAW", ODostepXML ? ODostepXML->IdSesji() : QByteArray()),
                   true),
            sciezka);
}
