#include "events/EventyToLocalCache.h"

#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/Oglowny.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "events/IndeksCacheE.h"
#include "events/PasekPostepuNowy.h"
#include "events/PodsumowaniaGrupowe.h"
#include "events/SerwerPobierania.h"
#include "platform/ProgramFolder.h"
#include "server/WywolanieGUI.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

TOEventyToLocalCache *OEventyToLocalCache = nullptr;

namespace EventyToLocalCache {

QString FolderRodzaju(int rodzaj)
{
    switch (rodzaj) {
    case 2:
        return velmo::programPath(QStringLiteral("CacheSD/"));
    case 3:
        return velmo::programPath(QStringLiteral("CacheSDC/"));
    default:
        return velmo::programPath(QStringLiteral("CacheE/"));
    }
}

std::vector<std::int32_t> NumerySN(const QByteArray &pojazdy)
{
    std::vector<std::int32_t> out;
    if (pojazdy.isEmpty())
        return out;
    for (const QByteArray &item : pojazdy.split(',')) {
        const std::int32_t sn = velmo::strToIntDef(QByteArrayView(item.trimmed()), 0);
        if (sn == 0)
            break;
        out.push_back(sn);
    }
    return out;
}

void UsunPlikiPojazdow(const QString &folder, const std::vector<std::int32_t> &sns)
{
    QDir dir(folder);
    const QFileInfoList entries
            = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden
                                | QDir::System);
    for (const QFileInfo &fi : entries) {
        if (fi.isDir() && !fi.isSymLink()) {
            QDir(fi.absoluteFilePath()).removeRecursively();
            continue;
        }
        const QString name = fi.fileName();
        const qsizetype u = name.indexOf(QLatin1Char('_'));
        if (u <= 0)
            continue;
        bool ok = false;
        const std::int32_t sn = name.left(u).toInt(&ok);
        // the whole serial number before the first "_": vehicle 123 never takes 45_200123_...
        if (ok && QString::number(sn) == name.left(u)
            && std::find(sns.begin(), sns.end(), sn) != sns.end()) {
            QFile f(fi.absoluteFilePath());
            f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
            f.remove();
        }
    }
}

} // namespace EventyToLocalCache

namespace {

using namespace EventyToLocalCache;

// The worker's log dbgTransEV_thrd.txt: date-time, a blank, the message; kept below 8 MiB by
// moving a full log aside.
void loguj(const QString &message)
{
    static std::mutex mutex;
    const QString path = velmo::programPath(QStringLiteral("dbgTransEV_thrd.txt"));
    std::lock_guard lock(mutex);
    if (QFileInfo(path).size() > 8 * 1024 * 1024) {
        const QString old = velmo::programPath(QStringLiteral("dbgTransEV_thrd.old.txt"));
        QFile::remove(old);
        QFile::rename(path, old);
    }
    velmo::DopiszDoPliku(velmo::logTimeText() + QLatin1Char(' ') + message, path);
}

// A group's answer written record by record into temporary day files (one per vehicle and day,
// in the order the records come), put in place only when the whole group has arrived: a failed
// group changes no cache file, and records of several vehicles interleaved in the answer each
// still reach their own day's file.
class TZapisDni
{
public:
    TZapisDni(const QString &folder, qint64 recordSize)
        : m_folder(folder)
        , m_recordSize(recordSize)
        , m_dir(velmo::programPath(QStringLiteral("Temp/EV_XXXXXX")))
    {
        QDir().mkpath(velmo::programPath(QStringLiteral("Temp")));
        if (!m_dir.isValid())
            m_dir = QTemporaryDir(velmo::programPath(QStringLiteral("Temp/EV_XXXXXX")));
        m_ok = m_dir.isValid();
    }

    bool dodaj(std::int32_t sn, std::int64_t day, const char *data)
    {
        if (!m_ok)
            return false;
        const std::uint64_t key = (std::uint64_t(std::uint32_t(sn)) << 32) | std::uint32_t(day);
        if (!m_file.isOpen() || key != m_key) {
            // a file's last bytes are written when it is closed: a failure there (a full disk)
            // must fail the group, since the next open clears the file's error
            if (m_file.isOpen()) {
                if (!m_file.flush())
                    return m_ok = false;
                m_file.close();
                if (m_file.error() != QFileDevice::NoError)
                    return m_ok = false;
            }
            auto it = m_files.find(key);
            if (it == m_files.end())
                it = m_files.emplace(key, EV_Odczyt::NazwaPlikuDnia(sn, day)).first;
            m_file.setFileName(m_dir.filePath(it->second));
            m_key = key;
            if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
                return m_ok = false;
        }
        if (m_file.write(data, m_recordSize) != m_recordSize)
            return m_ok = false;
        ++m_count;
        return true;
    }

    // Moves every day file into the cache folder (each replacing the old one at once); false on
    // the first that cannot be written or moved.
    bool zatwierdz()
    {
        m_file.close();
        if (!m_ok || m_file.error() != QFileDevice::NoError)
            return false;
        for (const auto &[key, name] : m_files) {
            std::error_code ec;
            std::filesystem::rename(m_dir.filePath(name).toStdString(),
                                    QString(m_folder + name).toStdString(), ec);
            if (ec)
                return false;
        }
        return true;
    }

    std::size_t liczba() const { return m_count; }

private:
    QString m_folder;
    qint64 m_recordSize;
    QTemporaryDir m_dir;
    std::map<std::uint64_t, QString> m_files;
    QFile m_file;
    std::uint64_t m_key = 0;
    std::size_t m_count = 0;
    bool m_ok = true;
};

void oznaczPusteDni(const QString &folder, const QByteArray &group, std::int64_t od, std::int64_t do_)
{
    for (const std::int32_t sn : NumerySN(group))
        for (std::int64_t d = od; d <= do_; ++d) {
            QFile f(folder + EV_Odczyt::NazwaPlikuDnia(sn, d));
            if (!f.exists())
                f.open(QIODevice::WriteOnly); // errors ignored: the day is fetched next time
        }
}

QString nazwaRodzaju(int rodzaj)
{
    switch (rodzaj) {
    case 1:
        return QStringLiteral(" [Eventy] ");
    case 2:
        return QStringLiteral(" [SumyDzienne] ");
    case 3:
        return QStringLiteral(" [SumyCzastkowe] ");
    default:
        return QStringLiteral(" [??%1??] ").arg(rodzaj);
    }
}

void bezUjemnych(TRekSumaDzienna2 &r)
{
    using S = TRekEV_PodsumowanieOgolne;
    S &s = r.Podsumowanie;
    for (auto [get, set] : {std::pair{&S::SrednieZuzycieLicznik, &S::UstawSrednieZuzycieLicznik},
                            {&S::SrednieZuzyciePoziom, &S::UstawSrednieZuzyciePoziom},
                            {&S::CzasJazdy, &S::UstawCzasJazdy},
                            {&S::CzasPostojuNaZaplonie, &S::UstawCzasPostojuNaZaplonie},
                            {&S::ZuzycieLicznik, &S::UstawZuzycieLicznik},
                            {&S::PaliwoJalowyLicznik, &S::UstawPaliwoJalowyLicznik},
                            {&S::ZuzyciePoziom, &S::UstawZuzyciePoziom},
                            {&S::PaliwoJalowyPoziom, &S::UstawPaliwoJalowyPoziom}}) {
        const double v = (s.*get)();
        if (v < 0 || std::isnan(v))
            (s.*set)(0);
    }
    for (auto [get, set] : {std::pair{&S::SumaLicznik494, &S::UstawSumaLicznik494},
                            {&S::Dystans, &S::UstawDystans},
                            {&S::SumaLicznik492, &S::UstawSumaLicznik492},
                            {&S::PedalKrotkoLiczba, &S::UstawPedalKrotkoLiczba},
                            {&S::PedalDlugoLiczba, &S::UstawPedalDlugoLiczba},
                            {&S::PedalKrotkoCzas, &S::UstawPedalKrotkoCzas},
                            {&S::PedalDlugoCzas, &S::UstawPedalDlugoCzas},
                            {&S::MaxPredkosc, &S::UstawMaxPredkosc}})
        if ((s.*get)() < 0)
            (s.*set)(0);
    for (int b = 0; b < 4; ++b)
        if (s.CzasWPrzedziale(b) < 0)
            s.UstawCzasWPrzedziale(b, 0);
    for (int k = 1; k <= 5; ++k)
        if (s.CzasWKategorii(k) < 0)
            s.UstawCzasWKategorii(k, 0);
}

} // namespace

// The worker of one request: purge, narrowing, recalculation, download, then the finish on the
// GUI thread. It reads its own copy of the request; the window is reached through calls queued
// to the GUI thread, so a worker never waits for the GUI (nor the GUI, closing, for a worker
// waiting on it).
class TTransThrd : public QThread
{
public:
    TTransThrd(TOEventyToLocalCache *module, int queue, TRekPobrEV request, std::int64_t today,
               TOEventyToLocalCache::FabrykaSerwera factory, int pollMs)
        : m_modul(module)
        , m_kolejka(queue)
        , m_zadanie(std::move(request))
        , m_dzis(today)
        , m_fabryka(std::move(factory))
        , m_okres(pollMs)
        , m_postep(&module->m_transfer[std::size_t(queue - 1)])
    {}

    const TRekPobrEV &zadanie() const { return m_zadanie; }

protected:
    void run() override
    {
        try {
            wykonaj();
        } catch (const std::exception &e) {
            loguj(QStringLiteral("  Except: ") + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            loguj(QStringLiteral("  Except"));
        }
    }

private:
    bool anulowano() const { return m_modul->m_anulowano.load(); }

    template<class F>
    void wOknie(F f)
    {
        TOEventyToLocalCache *m = m_modul;
        const int q = m_kolejka;
        QMetaObject::invokeMethod(m, [m, q, f] { f(m->Okno(q)); }, Qt::QueuedConnection);
    }
    void opis(const QString &text)
    {
        wOknie([text](TOProgressBar &w) { w.UstawOpis(text); });
    }
    void kroki(int n)
    {
        wOknie([n](TOProgressBar &w) { w.UstawLiczbeKrokow(n); });
    }
    void krok(int n = 1)
    {
        wOknie([n](TOProgressBar &w) {
            for (int i = 0; i < n; ++i)
                w.Krok();
        });
    }

    void wykonaj()
    {
        const std::array<QString, 3> folders{FolderRodzaju(1), FolderRodzaju(2), FolderRodzaju(3)};
        std::vector<std::int32_t> sns = NumerySN(m_zadanie.Pojazdy);
        for (const QString &f : folders) {
            if (m_zadanie.Przelicz)
                UsunPlikiPojazdow(f, sns);
            else
                Robocze::UsunStarszeNizMinut(f, TOEventyToLocalCache::kWaznoscMinut);
        }

        // only the days from the first without a file on are fetched, today always
        const QString folder = FolderRodzaju(m_zadanie.Rodzaj);
        std::vector<std::int32_t> kept;
        std::int64_t od = std::numeric_limits<std::int64_t>::max();
        for (const std::int32_t sn : sns) {
            std::int64_t d = m_zadanie.DzienOd;
            while (d <= m_zadanie.DzienDo && QFileInfo::exists(folder + EV_Odczyt::NazwaPlikuDnia(sn, d)))
                ++d;
            if (d > m_dzis)
                d = m_dzis;
            if (d > m_zadanie.DzienDo)
                continue;
            kept.push_back(sn);
            od = std::min(od, d);
        }
        if (kept.empty())
            return;
        QByteArray list;
        for (const std::int32_t sn : kept)
            list += (list.isEmpty() ? "" : ",") + QByteArray::number(sn);
        m_zadanie.Pojazdy = list;
        m_zadanie.DzienOd = std::int32_t(od);

        loguj(QStringLiteral("Zadanie: ") + m_zadanie.Opis + nazwaRodzaju(m_zadanie.Rodzaj)
              + QStringLiteral("  SN: ") + QString::fromLatin1(list));
        std::unique_ptr<TSerwerPobierania> server = m_fabryka ? m_fabryka() : NowySerwerPobierania();

        if (m_zadanie.Przelicz) {
            opis(m_zadanie.Opis + QStringLiteral(": Przeliczanie danych..."));
            loguj(QStringLiteral("Przeliczanie start..."));
            const QByteArray job = server->ZlecWyznaczenieEventow(
                    list, m_zadanie.DzienOd, m_zadanie.DzienDo, m_zadanie.PoczatekOkresu,
                    m_zadanie.KoniecOkresu);
            loguj(QStringLiteral("Przeliczanie id: ") + QString::fromLatin1(job));
            int previous = 0;
            while (!job.isEmpty() && !anulowano()) {
                if (m_modul->czekajNaAnulowanie(m_okres))
                    break;
                const int progress = server->PostepWyznaczania(job);
                loguj(QStringLiteral("Przeliczanie prg: ") + QString::number(progress));
                if (progress == 9999)
                    break;
                if (progress > previous) {
                    krok(progress - previous);
                    previous = progress;
                }
            }
        }

        const bool events = m_zadanie.Rodzaj == 1;
        opis(m_zadanie.Opis
             + (events ? QStringLiteral(": Pobieranie danych...")
                       : QStringLiteral(": Pobieranie sum dziennych...")));
        const QList<QByteArray> groups = TOXMLDataRAW::PodzielNaGrupy(list, TOEventyToLocalCache::kGrupa);
        kroki(int(groups.size()) + 1);
        loguj(QStringLiteral("Pobieranie il zad: ") + QString::number(groups.size()));
        for (qsizetype g = 0; g < groups.size() && !anulowano(); ++g) {
            loguj(QStringLiteral("  Pobieranie: ") + QString::number(g + 1));
            TZapisDni writer(folder, events ? qint64(TRekZdarzenie::kRozmiar)
                                            : qint64(TRekSumaDzienna2::kRozmiar));
            bool writeFailed = false;
            int result = 0;
            if (events) {
                result = server->PobierzEventy(
                        groups[g], m_zadanie.Tryb, m_zadanie.DzienOd, m_zadanie.DzienDo,
                        m_zadanie.PoczatekOkresu, m_zadanie.KoniecOkresu, m_postep,
                        [&](const TRekZdarzenie &r) {
                            const auto *p = reinterpret_cast<const char *>(r.bajty.data());
                            writeFailed = !writer.dodaj(r.SN(), r.Dzien(), p);
                            return !writeFailed;
                        });
            } else {
                result = server->PobierzSumy(groups[g], m_zadanie.Rodzaj == 2, m_zadanie.DzienOd,
                                             m_zadanie.DzienDo, [&](const TRekSumaDzienna2 &r) {
                                                 const QByteArray bytes = r.bajty();
                                                 writeFailed = !writer.dodaj(r.SN(), r.Dzien(),
                                                                             bytes.constData());
                                                 return !writeFailed;
                                             });
            }
            if (writeFailed) {
                loguj(QStringLiteral("  Error zapisu"));
                break; // a cache that cannot be written ends the download
            }
            if (result != 0) {
                loguj(QStringLiteral("  Error: ") + QString::number(result));
                continue; // the group's days stay missing; the other groups go on
            }
            loguj(QStringLiteral("  Pobrano, zapis..."));
            loguj((events ? QStringLiteral("  Zapis EV count: ") : QStringLiteral("  Zapis SD count: "))
                  + QString::number(writer.liczba()));
            if (!writer.zatwierdz()) {
                loguj(QStringLiteral("  Error zapisu"));
                break;
            }
            oznaczPusteDni(folder, groups[g], m_zadanie.DzienOd, m_zadanie.DzienDo);
            krok();
        }
        loguj(QStringLiteral("Koniec"));
    }

    TOEventyToLocalCache *m_modul;
    int m_kolejka;
    TRekPobrEV m_zadanie;
    std::int64_t m_dzis;
    TOEventyToLocalCache::FabrykaSerwera m_fabryka;
    int m_okres;
    TPostepTransmisji *m_postep;
};

TOEventyToLocalCache::TOEventyToLocalCache(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OEventyToLocalCache"));
    for (auto &w : m_okna)
        w = std::make_unique<TOProgressBar>();
    for (auto &t : m_transfer)
        t.przeslano = -1;
    m_timer1.setInterval(300);
    connect(&m_timer1, &QTimer::timeout, this, &TOEventyToLocalCache::PokazTransfer);
    m_timer1.start();
    if (!OEventyToLocalCache)
        OEventyToLocalCache = this;
}

TOEventyToLocalCache::~TOEventyToLocalCache()
{
    Anuluj();
    // Taken out of the list first: a worker's end handler is a call queued on this object, and a
    // re-login served below runs a local event loop that may deliver it; a handler that finds its
    // worker gone leaves it to this loop, so none walks the list, calls a report back or starts
    // the next request while this object goes.
    const std::vector<TTransThrd *> watki = std::exchange(m_watki, {});
    for (TTransThrd *t : watki)
        if (t) {
            // a worker may be waiting for the server access on this thread (a re-login after
            // status 201): that call is served while joining, or neither side would ever go on
            velmo::joinPumping(*t, nullptr);
            delete t;
        }
    if (OEventyToLocalCache == this)
        OEventyToLocalCache = nullptr;
}

std::int64_t TOEventyToLocalCache::dzis() const
{
    return m_dzis ? m_dzis() : velmo::dayNumber(velmo::now());
}

namespace {

TRekPobrEV zadanie(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                   TDateTime poczatek, TDateTime koniec, std::uint8_t tryb, bool przelicz,
                   std::function<void()> poZakonczeniu, const QString &opis, int kolejka,
                   int rodzaj)
{
    TRekPobrEV z;
    z.Pojazdy = pojazdy;
    z.Kolejka = kolejka;
    z.DzienOd = dzienOd;
    z.DzienDo = dzienDo;
    z.PoczatekOkresu = poczatek;
    z.KoniecOkresu = koniec;
    z.Tryb = tryb;
    z.Przelicz = przelicz;
    z.PoZakonczeniu = std::move(poZakonczeniu);
    z.Opis = opis;
    z.Rodzaj = rodzaj;
    return z;
}

} // namespace

void TOEventyToLocalCache::DodajZadanie(const QByteArray &pojazdy, std::int32_t dzienOd,
                                        std::int32_t dzienDo, TDateTime poczatek, TDateTime koniec,
                                        std::uint8_t tryb, bool przelicz,
                                        std::function<void()> poZakonczeniu, const QString &opis,
                                        int kolejka)
{
    dodaj(zadanie(pojazdy, dzienOd, dzienDo, poczatek, koniec, tryb, przelicz,
                  std::move(poZakonczeniu), opis, kolejka, 1));
}

void TOEventyToLocalCache::DodajZadanieSum(bool calkowite, bool grupowe, const QByteArray &pojazdy,
                                           std::int32_t dzienOd, std::int32_t dzienDo,
                                           TDateTime poczatek, TDateTime koniec, std::uint8_t tryb,
                                           bool przelicz, std::function<void()> poZakonczeniu,
                                           const QString &opis, int kolejka)
{
    // whole-vehicle sums alone are the daily sums; anything with groups the partial sums
    dodaj(zadanie(pojazdy, dzienOd, dzienDo, poczatek, koniec, tryb, przelicz,
                  std::move(poZakonczeniu), opis, kolejka, (calkowite && !grupowe) ? 2 : 3));
}

void TOEventyToLocalCache::dodaj(TRekPobrEV z)
{
    if (z.Kolejka != 1 && z.Kolejka != 2)
        return;
    std::int64_t od = z.DzienOd, do_ = z.DzienDo;
    if (oglowny)
        oglowny->OgraniczZakresDni(od, do_);
    do_ = std::min(do_, dzis());
    z.DzienOd = std::int32_t(od);
    z.DzienDo = std::int32_t(do_);
    if (z.Pojazdy.isEmpty()) {
        if (z.PoZakonczeniu)
            z.PoZakonczeniu();
        return;
    }
    const int q = z.Kolejka;
    m_kolejki[std::size_t(q - 1)].push_back(std::move(z));
    if (m_pracuje[std::size_t(q - 1)] == 0)
        UruchomNastepne(q);
}

void TOEventyToLocalCache::UruchomNastepne(int q)
{
    auto &list = m_kolejki[std::size_t(q - 1)];
    if (list.empty())
        return;
    TRekPobrEV z = std::move(list.front());
    list.pop_front();
    const int vehicles = int(NumerySN(z.Pojazdy).size());

    {
        std::lock_guard lock(m_mutex);
        m_anulowano = false;
    }
    TPostepTransmisji &t = m_transfer[std::size_t(q - 1)];
    t.rozmiar = 0;
    t.przeslano = -1;
    TOProgressBar &w = Okno(q);
    w.NaAnuluj = [this](TOProgressBar *) { Anuluj(); };
    w.UstawLiczbeEtapow(z.Przelicz ? 2 : 1);
    w.UstawLiczbeKrokow(vehicles);
    w.UstawOpis(z.Opis + QStringLiteral(": Trwa pobieranie metadanych..."));
    if (!w.Pokazany)
        w.Pokaz();

    ++m_pracuje[std::size_t(q - 1)];
    auto *worker = new TTransThrd(this, q, std::move(z), dzis(), m_fabryka, m_okresPrzeliczania);
    m_watki.push_back(worker);
    connect(worker, &QThread::finished, this, [this, q, worker] {
        const auto it = std::find(m_watki.begin(), m_watki.end(), worker);
        if (it == m_watki.end())
            return; // the destructor has taken the worker over: it joins and deletes it
        m_watki.erase(it);
        const TRekPobrEV done = worker->zadanie();
        worker->deleteLater();
        Zakoncz(q, done);
    });
    worker->start();
}

void TOEventyToLocalCache::Zakoncz(int q, const TRekPobrEV &z)
{
    Okno(q).Ukryj();
    --m_pracuje[std::size_t(q - 1)];
    try {
        if (z.PoZakonczeniu)
            z.PoZakonczeniu();
    } catch (...) {
        // the report's failure must not stop the queue
    }
    if (!m_kolejki[std::size_t(q - 1)].empty() && m_pracuje[std::size_t(q - 1)] == 0)
        UruchomNastepne(q);
}

void TOEventyToLocalCache::Anuluj()
{
    {
        std::lock_guard lock(m_mutex);
        m_anulowano = true;
    }
    m_budzik.notify_all();
}

bool TOEventyToLocalCache::czekajNaAnulowanie(int ms)
{
    std::unique_lock lock(m_mutex);
    return m_budzik.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_anulowano.load(); });
}

void TOEventyToLocalCache::PokazTransfer()
{
    for (int q = 1; q <= 2; ++q) {
        const TPostepTransmisji &t = m_transfer[std::size_t(q - 1)];
        const std::int32_t received = t.przeslano.load();
        if (received == -1)
            Okno(q).Pasek2Ukryj();
        else
            Okno(q).Pasek2Ustaw(t.rozmiar.load(), received);
    }
}

void TOEventyToLocalCache::WczytajSumyDzienne(const QByteArray &pojazdy,
                                              std::vector<TRekSumaDzienna2> &lista,
                                              std::int64_t dzienOd, std::int64_t dzienDo,
                                              bool calkowite, bool grupowe, bool ksy34)
{
    const QString folder = FolderRodzaju((calkowite && !grupowe) ? 2 : 3);
    for (const std::int32_t sn : NumerySN(pojazdy)) {
        for (std::int64_t d = dzienOd; d <= dzienDo; ++d) {
            QFile f(folder + EV_Odczyt::NazwaPlikuDnia(sn, d));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            const qsizetype n = qsizetype(TRekSumaDzienna2::kRozmiar);
            for (qsizetype p = 0; p + n <= bytes.size(); p += n) {
                TRekSumaDzienna2 r;
                if (r.ustawBajty(QByteArrayView(bytes).sliced(p, n)))
                    lista.push_back(std::move(r));
            }
        }
    }
    for (TRekSumaDzienna2 &r : lista)
        bezUjemnych(r);
    if (ksy34) {
        const std::int64_t today = velmo::dayNumber(velmo::now());
        std::int32_t sn = 0;
        std::int64_t limit = 0;
        bool first = true;
        std::vector<TRekSumaDzienna2> kept;
        for (TRekSumaDzienna2 &r : lista) {
            if (first || r.SN() != sn) {
                first = false;
                sn = r.SN();
                const std::int32_t k = OCacheDanychB
                                               ? OCacheDanychB->PojazdKSY34(OCacheDanychB->IdPojazduZSN(sn))
                                               : 0;
                limit = k >= 1 ? k : today + 100;
            }
            if (r.Dzien() >= limit)
                kept.push_back(std::move(r));
        }
        lista = std::move(kept);
    }
    if (calkowite)
        EVObliczenia::PolaczSumyDzienne(lista, dzienOd, dzienDo, grupowe, true);
    for (TRekSumaDzienna2 &r : lista)
        bezUjemnych(r);
}

void TOEventyToLocalCache::ZostawSumyCalkowite(std::vector<TRekSumaDzienna2> &lista)
{
    std::erase_if(lista, [](const TRekSumaDzienna2 &r) { return r.Podsumowanie.NazwaGrupy() != "ALL"; });
}

void TOEventyToLocalCache::SortujSumy(std::vector<TRekSumaDzienna2> &lista)
{
    std::erase_if(lista, [](const TRekSumaDzienna2 &r) { return r.Podsumowanie.IdGrupy() <= 0; });
    std::stable_sort(lista.begin(), lista.end(), [](const TRekSumaDzienna2 &a, const TRekSumaDzienna2 &b) {
        if (a.Podsumowanie.IdGrupy() != b.Podsumowanie.IdGrupy())
            return a.Podsumowanie.IdGrupy() < b.Podsumowanie.IdGrupy();
        return a.SN() < b.SN();
    });
}
