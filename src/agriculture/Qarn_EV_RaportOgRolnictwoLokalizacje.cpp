/*
 * Finds the location texts of the report's rows, from a local store or a decoding callback, and
 * runs such work on a thread of its own. UzupelnijLokalizacje returns one optional text per row,
 * unset where the row keeps what it has. TUzupelnianieLokalizacji runs the job it is handed and
 * posts the texts back to the thread it lives in. They share the stop flag: the owner raises it,
 * the job polls it, and a stopped run delivers nothing.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"

#include "core/Cp1250.h"

#include <QMetaObject>
#include <QThread>


namespace Qarn_ROgRol_Lokalizacje {

namespace {

QString rolnLokUtnij(const QString &t)
{
    return velmo::cutToCp1250Bytes(t, kDlugosc);
}

} // namespace

// Each "#" becomes ", ", so "A#B" reads "A, B". This lengthens the text, which is why the cut
// comes last.
QString TekstZMagazynu(const TRekAdresPozycji &a)
{
    QString t = a.PelnyAdres;
    t.replace(QLatin1Char('#'), QStringLiteral(", "));
    return rolnLokUtnij(t);
}

// Any country other than exactly "Polska" is put in front, as "country: address"; a Polish address
// gets its Wojewodztwo behind it in brackets.
QString TekstZSerwera(const TRekAdresPozycji &a)
{
    if (a.Kraj != QStringLiteral("Polska"))
        return rolnLokUtnij(a.Kraj + QStringLiteral(": ") + a.PelnyAdres);
    return rolnLokUtnij(a.PelnyAdres + QStringLiteral(" (") + a.Wojewodztwo + QStringLiteral(")"));
}

std::vector<std::optional<QString>> UzupelnijLokalizacje(const std::vector<TPozycja> &wiersze,
                                                          const TZrodla &zrodla, bool pozycja,
                                                          const std::atomic<bool> &stop)
{
    std::vector<std::optional<QString>> out(wiersze.size());
    if (!pozycja)
        return out;
    if (zrodla.TrybAdresow == TZrodla::MagazynLokalny) {
        if (!zrodla.Lokalny)
            return out;
        // The local source is asked for each row without grouping by time. A stop leaves the
        // remaining rows unset.
        for (size_t i = 0; i < wiersze.size() && !stop; ++i)
            if (wiersze[i].Rodzaj != kRodzajNietykalny)
                out[i] = TekstZMagazynu(zrodla.Lokalny(wiersze[i].Dlugosc, wiersze[i].Szerokosc));
        return out;
    }
    // the outside map program is not available here: the texts stay as they are
    if (zrodla.TrybAdresow == TZrodla::MapaZewnetrzna || !zrodla.Dekoduj)
        return out;
    // one request per distinct time: a row of the last requested row's time asks nothing
    std::vector<TRekZapytanieAdresu> zapytania;
    // Index of the row's request in `zapytania`, or -1 for a row that asks nothing itself.
    std::vector<int> numer(wiersze.size(), -1);
    std::optional<TDateTime> ostatni;
    for (size_t i = 0; i < wiersze.size() && !stop; ++i) {
        const TPozycja &w = wiersze[i];
        if (w.Rodzaj == kRodzajNietykalny)
            continue;
        // Compares only with the last requested row. Times 10:00, 10:00, 10:05 make two requests
        // and the numbers 0, -1, 1; a later 10:00 would ask again.
        if (ostatni && *ostatni == w.Czas)
            continue;
        TRekZapytanieAdresu z;
        z.Klucz = i;
        z.Szerokosc = w.Szerokosc;
        z.Dlugosc = w.Dlugosc;
        z.Stan = 1;
        numer[i] = int(zapytania.size());
        zapytania.push_back(z);
        ostatni = w.Czas;
    }
    if (stop)
        return out;
    // The answers are read back from the same vector by position, so the callback must keep its
    // order.
    zrodla.Dekoduj(zapytania);
    std::optional<TDateTime> poprzedni;
    QString tekstPoprzedni;
    for (size_t i = 0; i < wiersze.size() && !stop; ++i) {
        const TPozycja &w = wiersze[i];
        if (w.Rodzaj == kRodzajNietykalny)
            continue;
        // A row without its own request takes the text of the last filled row, but only if the
        // times are equal; otherwise it stays unset.
        if (numer[i] < 0 && poprzedni && *poprzedni == w.Czas)
            out[i] = tekstPoprzedni;
        else if (numer[i] >= 0 && size_t(numer[i]) < zapytania.size())
            out[i] = TekstZSerwera(zapytania[size_t(numer[i])].Adres);
        else
            continue;
        poprzedni = w.Czas;
        tekstPoprzedni = *out[i];
    }
    return out;
}

TUzupelnianieLokalizacji::TUzupelnianieLokalizacji(QObject *parent)
    : QObject(parent)
{
}

TUzupelnianieLokalizacji::~TUzupelnianieLokalizacji()
{
    // The flag must go up before the wait, or the wait would last until the job ended by itself.
    Zatrzymaj();
    if (m_watek) {
        m_watek->wait();
        delete m_watek;
    }
}

// Only raises the flag and does not wait, so Pracuje can stay true until the job notices. Before
// the first Uruchom there is no flag to raise.
void TUzupelnianieLokalizacji::Zatrzymaj()
{
    if (m_stop)
        m_stop->store(true);
}

bool TUzupelnianieLokalizacji::Pracuje() const
{
    return m_watek && m_watek->isRunning();
}

void TUzupelnianieLokalizacji::Uruchom(
        std::int64_t numerRunu, TPraca praca,
        std::function<void(std::int64_t, const TTeksty &)> poZakonczeniu)
{
    // the run before is stopped; its texts are never delivered
    Zatrzymaj();
    if (m_watek) {
        // Blocks the caller until the old job returns, so a job has to poll its flag often.
        m_watek->wait();
        delete m_watek;
        m_watek = nullptr;
    }
    // not make_shared: its in-place control block trips the sanitizer's type check across the
    // program's libraries
    std::shared_ptr<std::atomic<bool>> stop(new std::atomic<bool>(false));
    // A new flag for each run: the thread and the posted call hold their own share of it, so
    // replacing m_stop cannot revive an older run.
    m_stop = stop;
    m_watek = QThread::create([this, stop, praca = std::move(praca),
                               po = std::move(poZakonczeniu), numerRunu]() mutable {
        TTeksty teksty = praca(*stop);
        if (stop->load())
            return;
        // the owner waits for this thread before it goes, so it is there to post to
        QMetaObject::invokeMethod(
                this,
                [stop, po = std::move(po), numerRunu, teksty = std::move(teksty)] {
                    // Checked again because a stop may come after the texts were posted but before
                    // the event loop reaches this call.
                    if (!stop->load() && po)
                        po(numerRunu, teksty);
                },
                Qt::QueuedConnection);
    });
    m_watek->start();
}

} // namespace Qarn_ROgRol_Lokalizacje
