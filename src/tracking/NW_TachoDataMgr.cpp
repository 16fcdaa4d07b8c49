/*
 * Keeps drivers' activity records in one cache file per vehicle and day, and refreshes those files
 * from the server. RequestData picks the vehicles with missing or stale files and starts a worker
 * thread, which sends them in batches through one TONW_XMLDataTachoRAW; that object posts,
 * inflates, splits and writes the files. Fetched records never reach the manager directly: the
 * caller waits for onFinished and then calls ReadCache to load them from disk. During a request
 * the watchdog tick and the progress callback share an idle counter, in which -1 means the
 * watchdog gave up. The manager's m_trwa flag admits one job at a time.
 */
#include "tracking/NW_TachoDataMgr.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeKompresja.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "server/AdresySesji.h"
#include "server/RozkazXML.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>

namespace velmo::tacho {

QList<std::int32_t> ParsujPojazdy(QByteArrayView tekst)
{
    QList<std::int32_t> sn;
    qsizetype pos = 0;
    // With "<=" the empty element after a trailing comma is examined too; it fails to parse and
    // ends the list. So "12,7," gives 12 and 7, and "12,x,9" gives just 12.
    while (pos <= tekst.size()) {
        qsizetype przecinek = tekst.indexOf(',', pos);
        if (przecinek < 0)
            przecinek = tekst.size();
        bool ok = false;
        const std::int32_t v = tekst.sliced(pos, przecinek - pos).trimmed().toInt(&ok);
        if (!ok || v <= 0)
            break;
        sn << v;
        pos = przecinek + 1;
    }
    return sn;
}

int Dzien(TDateTime t)
{
    // floor rather than a plain cast, which would round times before day 0 towards zero: -0.5
    // belongs to day -1, not 0.
    return int(std::floor(t));
}

// The folder is joined without a separator, so it must end with one. SN 123 on day 45244 gives
// "CacheDT/123_20231114.c02".
QString PlikDnia(const QString &folderProgramu, std::int32_t sn, int dzien)
{
    const QDate d = velmo::toQDateTime(TDateTime(dzien)).date();
    return folderProgramu + QStringLiteral("CacheDT/")
           + QString::asprintf("%d_%.2d%.2d%.2d.c02", sn, d.year(), d.month(), d.day());
}

} // namespace velmo::tacho

using namespace velmo::tacho;

// --- one request --------------------------------------------------------------------------------

TONW_XMLDataTachoRAW::TONW_XMLDataTachoRAW(const QString &folderProgramu, TUslugi uslugi,
                                           QObject *parent)
    : QObject(parent), m_folder(folderProgramu), m_uslugi(std::move(uslugi))
{
    setObjectName(QStringLiteral("TONW_XMLDataTachoRAW"));
    // The connection is created only when no post function was supplied, so m_http may stay null
    // and must be tested before use.
    if (!m_uslugi.post) {
        m_http = std::make_unique<velmo::HttpConnection>();
        m_http->setContentType("text/html");
        m_http->setAccept("text/html, */*");
        m_http->setProgressCallback([this](qint64, qint64, bool) { HTTPwWork(); });
        m_uslugi.post = [this](const QString &url, const QByteArray &body) {
            return m_http->post(url, body);
        };
    }
    // Without a main object the program counts as attended, and the warning is given.
    if (!m_uslugi.trybBezobslugowy)
        m_uslugi.trybBezobslugowy = [] { return oglowny && oglowny->TrybAutoRaporty; };
    if (!m_uslugi.ostrzezenie)
        m_uslugi.ostrzezenie = [] {
            // a message box belongs to the GUI thread: queued there, never shown from the worker
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                        app,
                        [] {
                            velmo::ui().showMessage(
                                    QStringLiteral("Wystąpił TimeOut. Spróbuj ponownie"),
                                    QStringLiteral("Uwaga"));
                        },
                        Qt::QueuedConnection);
        };
    // Only the period is set here; GetTachoData starts and stops the timer. Its ticks are
    // delivered on the thread that owns this object, so they need event processing there while a
    // request waits.
    m_timer.setInterval(m_uslugi.okresWatchdogaMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

TONW_XMLDataTachoRAW::~TONW_XMLDataTachoRAW() = default;

// Sets the idle count back to 0 unless the watchdog has already given up. The exchange succeeds
// only if the count is still the value read, so a -1 stored in between isn't overwritten.
void TONW_XMLDataTachoRAW::HTTPwWork()
{
    int v = LicznikBezczynnosci.load();
    if (v >= 0)
        LicznikBezczynnosci.compare_exchange_strong(v, 0);
}

// Counts one idle tick. From 0, ticks 1 to 77 raise the count to 77 and the 78th drops the
// request; at 5000 ms each that is 390 s without any data.
bool TONW_XMLDataTachoRAW::TimerTimer()
{
    int v = LicznikBezczynnosci.load();
    if (v < 0)
        return false;
    if (v + 1 <= kLimitPrzestoju) {
        // If data arrived since the count was read, the exchange fails and the reset to 0 stands.
        LicznikBezczynnosci.compare_exchange_strong(v, v + 1);
        return false;
    }
    if (!m_uslugi.trybBezobslugowy())
        m_uslugi.ostrzezenie();
    m_timer.stop();
    // The mark is set before the abort, because GetTachoData looks for -1 as soon as post returns
    // to tell a watchdog drop from an ordinary transfer error.
    LicznikBezczynnosci = -1;
    if (m_http)
        if (const std::uint64_t id = m_http->runningRequest())
            m_http->abort(id);
    return true;
}

QByteArray TONW_XMLDataTachoRAW::Zapytanie(const QByteArray &idSesji, const QByteArray &pojazdy,
                                           TDateTime okresOd, TDateTime okresDo)
{
    TRozkazXML q("GetTachoDaneKierowcow");
    q.dodaj("IDSESJI", QByteArrayView(idSesji))
            .dodaj("SN", QByteArrayView(pojazdy))
            .dodajDate("OKRESOD", okresOd)
            .dodajDate("OKRESDO", okresDo);
    return q.tekst();
}

// Appends to rekordy without clearing it. A prefix of 10 fills 10 bytes of a record, a prefix of
// 50 keeps 48 and skips 2, and a prefix of 0 still yields a record. Fewer than 4 bytes left over
// end the loop.
bool TONW_XMLDataTachoRAW::ParseRecords(QByteArrayView dane,
                                        std::vector<TTachoActivityRecord> &rekordy)
{
    qsizetype pos = 0;
    while (dane.size() - pos >= 4) {
        const auto dlugosc = velmo::le::czytaj<std::int32_t>(
                reinterpret_cast<const std::uint8_t *>(dane.data() + pos));
        pos += 4;
        // a negative length cannot be read: it ends the answer like a short read
        if (dlugosc < 0)
            break;
        // Only the part to be kept has to be present in full; this bound also keeps the copy
        // inside the 48-byte record.
        const qsizetype czytaj = std::min<qsizetype>(dlugosc, kRozmiarRekordu);
        if (dane.size() - pos < czytaj)
            break;
        TTachoActivityRecord r;
        std::copy_n(reinterpret_cast<const std::uint8_t *>(dane.data() + pos), czytaj,
                    r.bajty.begin());
        pos += czytaj;
        // the bytes beyond 48 are skipped, not read: a skip past the end keeps the record
        pos = std::min<qsizetype>(pos + (qsizetype(dlugosc) - czytaj), dane.size());
        rekordy.push_back(r);
    }
    return true;
}

bool TONW_XMLDataTachoRAW::WriteCache(const std::vector<TTachoActivityRecord> &rekordy,
                                      QString *blad)
{
    if (rekordy.empty())
        return true;
    if (!QDir().mkpath(m_folder + QStringLiteral("CacheDT"))) {
        if (blad)
            *blad = QStringLiteral("CacheDT: nie można utworzyć folderu");
        return false;
    }
    // every (SN, day) group once, its records in answer order, however the answer interleaves them
    std::map<std::pair<std::int32_t, int>, QByteArray> pliki;
    // The key comes from the record's own SN and time, not from the requested period. Grouping
    // comes first because each write below replaces the whole day file.
    for (const TTachoActivityRecord &r : rekordy)
        pliki[{r.SN(), Dzien(r.Czas())}].append(reinterpret_cast<const char *>(r.bajty.data()),
                                                kRozmiarRekordu);
    bool ok = true;
    for (const auto &[klucz, tresc] : pliki) {
        QSaveFile f(PlikDnia(m_folder, klucz.first, klucz.second));
        // A file that fails doesn't stop the remaining ones; blad then holds the last failure.
        // Without a commit QSaveFile leaves the earlier file in place.
        if (!f.open(QIODevice::WriteOnly) || f.write(tresc) != tresc.size() || !velmo::zatwierdzPlik(f)) {
            if (blad)
                *blad = f.fileName() + QStringLiteral(": ") + f.errorString();
            ok = false;
        }
    }
    return ok;
}

// Both ends of the period count as whole days: from 45244.5 to 45246.1 covers 45244, 45245 and
// 45246. An empty file records that the day was fetched and had nothing, so IsVehicleCached
// doesn't ask for it again while the file is fresh.
bool TONW_XMLDataTachoRAW::MarkEmptyDays(const QList<std::int32_t> &sn, TDateTime okresDo,
                                         TDateTime okresOd)
{
    bool ok = true;
    const int od = Dzien(okresOd), do_ = Dzien(okresDo);
    for (std::int32_t s : sn)
        for (int d = od; d <= do_; ++d) {
            const QString p = PlikDnia(m_folder, s, d);
            if (QFileInfo::exists(p))
                continue;
            QDir().mkpath(m_folder + QStringLiteral("CacheDT"));
            QSaveFile f(p);
            if (!f.open(QIODevice::WriteOnly) || !velmo::zatwierdzPlik(f))
                ok = false;
        }
    return ok;
}

// Runs one request from start to finish on the calling thread and returns a WynikTacho code. The
// cache is touched only after a 200 answer has been inflated, so a failed request leaves no empty
// files that would pass for fetched days.
int TONW_XMLDataTachoRAW::GetTachoData(const QByteArray &pojazdy,
                                       std::vector<TTachoActivityRecord> &rekordy,
                                       TDateTime okresDo, TDateTime okresOd)
{
    rekordy.clear();
    // The same object serves many batches. A -1 left by an earlier drop would make the watchdog
    // ignore every tick of this request.
    LicznikBezczynnosci = 0;
    const QByteArray tekst = Zapytanie(m_uslugi.idSesji, pojazdy, okresOd, okresDo);
    if (tekst.isEmpty())
        return WynikTacho::Transfer;
    m_timer.start();
    velmo::HttpResult r;
    try {
        r = m_uslugi.post(m_uslugi.adres, tekst);
    } catch (...) {
        m_timer.stop();
        return WynikTacho::Transfer;
    }
    m_timer.stop();
    // Tested before the plain transfer error, since a dropped request may also come back as not
    // sent and would otherwise be reported as Transfer.
    if (LicznikBezczynnosci.load() == -1)
        return r.sent || r.aborted ? WynikTacho::Watchdog : WynikTacho::Transfer;
    if (!r.sent)
        return WynikTacho::Transfer;
    if (r.status != 200)
        return WynikTacho::Status;
    try {
        QByteArray dane;
        if (!Robocze::DekompresujStrumien(r.body, dane))
            return WynikTacho::Zlib;
        if (!ParseRecords(dane, rekordy))
            return WynikTacho::Podzial;
        QString blad;
        const bool zapis = WriteCache(rekordy, &blad);
        // Has to follow WriteCache: it fills only the days still without a file.
        const bool puste = MarkEmptyDays(ParsujPojazdy(pojazdy), okresDo, okresOd);
        if (!zapis || !puste) {
            TraceBledow(QStringLiteral("CacheDT: %1").arg(blad));
            return WynikTacho::Obsluga;
        }
    } catch (...) {
        return WynikTacho::Obsluga;
    }
    return WynikTacho::OK;
}

// --- the worker ---------------------------------------------------------------------------------

TNW_WorkThread::TNW_WorkThread(TNW_TachoDataMgr *mgr, TJobRecord job)
    : Job(std::move(job)), m_mgr(mgr)
{
    setObjectName(QStringLiteral("TNW_WorkThread"));
}

// Works through the job's SNs in batches and reports to the manager by queued calls, so the
// callbacks run on the manager's thread.
void TNW_WorkThread::run()
{
    // The pointer refers to a member of this worker, so it is withdrawn again before run ends.
    velmo::HttpConnection::setThreadStopFlag(&Stop);
    LicznikPaczek = 0;
    const QList<std::int32_t> sn = ParsujPojazdy(Job.Pojazdy);
    TONW_XMLDataTachoRAW::TUslugi u;
    u.adres = Job.Adres;
    u.idSesji = Job.IdSesji;
    u.post = Job.Post;
    {
        // Created inside run so that the module and its timer belong to the worker thread. The
        // inner block destroys it before the stop flag is withdrawn and the end is announced.
        TONW_XMLDataTachoRAW modul(Job.FolderProgramu, u);
        // the worker's own scratch list: the manager's list is the GUI thread's
        std::vector<TTachoActivityRecord> rekordy;
        // Stop is looked at between batches. 60 SNs make batches of 25, 25 and 10, reported as 1,
        // 2 and 3.
        for (qsizetype i = 0; i < sn.size() && !Stop; i += kRozmiarPaczki) {
            QByteArray paczka;
            for (qsizetype k = i; k < std::min<qsizetype>(i + kRozmiarPaczki, sn.size()); ++k) {
                if (!paczka.isEmpty())
                    paczka += ',';
                paczka += QByteArray::number(sn[k]);
            }
            // every failure is silent: the caller reads whatever the cache then holds
            modul.GetTachoData(paczka, rekordy, Job.OkresDo, Job.OkresOd);
            ++LicznikPaczek;
            // The count is captured by value, since LicznikPaczek may have moved on by the time
            // the queued call runs.
            if (Job.onBatchDone && m_mgr)
                QMetaObject::invokeMethod(m_mgr, [f = Job.onBatchDone, n = LicznikPaczek] { f(n); },
                                          Qt::QueuedConnection);
        }
    }
    velmo::HttpConnection::setThreadStopFlag(nullptr);
    // Posted after an early stop as well. m_trwa is lowered before the callback, so onFinished may
    // itself start the next job through RequestData.
    if (m_mgr)
        QMetaObject::invokeMethod(
                m_mgr,
                [mgr = m_mgr, f = Job.onFinished] {
                    if (mgr)
                        mgr->m_trwa = false;
                    if (f)
                        f();
                },
                Qt::QueuedConnection);
}

// --- the manager --------------------------------------------------------------------------------

TNW_TachoDataMgr::TNW_TachoDataMgr(QObject *parent) : QObject(parent)
{
    Teraz = [] { return QDateTime::currentDateTime(); };
}

TNW_TachoDataMgr::~TNW_TachoDataMgr()
{
    // the worker posts back to this object: it has to end before the object goes, and a worker
    // whose own deferred free has not run yet is freed here
    if (TNW_WorkThread *w = m_watek.data()) {
        w->Stop = true;
        w->wait();
        // Destroying the object also discards its pending deferred delete, so it isn't freed
        // twice.
        delete w;
    }
}

QString TNW_TachoDataMgr::folder() const
{
    return velmo::programFolder();
}

void TNW_TachoDataMgr::ClearData()
{
    m_rekordy.clear();
}

bool TNW_TachoDataMgr::IsFileFresh(const QString &plik) const
{
    const QFileInfo f(plik);
    if (!f.exists())
        return false;
    // The division drops part minutes: 479 s counts as 7 and is fresh, 480 s as 8 and is stale. A
    // modification time ahead of the clock gives a negative age and counts as fresh.
    const qint64 sekundy = f.lastModified().secsTo(Teraz());
    return sekundy / 60 < kSwiezoscMinut;
}

// One missing or stale day is enough to have the vehicle fetched again for the whole period. A
// period that ends before it starts has no days to check and counts as cached.
bool TNW_TachoDataMgr::IsVehicleCached(std::int32_t sn, TDateTime okresDo, TDateTime okresOd) const
{
    const QString f = folder();
    for (int d = Dzien(okresOd); d <= Dzien(okresDo); ++d)
        if (!IsFileFresh(PlikDnia(f, sn, d)))
            return false;
    return true;
}

// Returns the vehicles to fetch with a comma after each, such as "12,7,", which ParsujPojazdy
// accepts. An empty result means there is nothing to fetch, also when the list held no valid SN.
QByteArray TNW_TachoDataMgr::CheckCache(const QByteArray &pojazdy, TDateTime okresDo,
                                        TDateTime okresOd) const
{
    QByteArray stare;
    for (std::int32_t sn : ParsujPojazdy(pojazdy))
        if (!IsVehicleCached(sn, okresDo, okresOd))
            stare += QByteArray::number(sn) + ',';
    return stare;
}

// Starts a worker only for the vehicles CheckCache names. On the immediate path onBatchDone is
// never called.
void TNW_TachoDataMgr::RequestData(const QByteArray &pojazdy, std::function<void(int)> onBatchDone,
                                   std::function<void()> onFinished, TDateTime okresDo,
                                   TDateTime okresOd)
{
    const QByteArray stare = CheckCache(pojazdy, okresDo, okresOd);
    if (stare.isEmpty() || m_trwa) {
        // a second job while one runs would share its callbacks' state: the caller's busy flag
        // prevents it, and here it finishes at once rather than run twice
        if (onFinished)
            onFinished();
        return;
    }
    TJobRecord job;
    job.Pojazdy = stare;
    job.OkresOd = okresOd;
    job.OkresDo = okresDo;
    job.onBatchDone = std::move(onBatchDone);
    job.onFinished = std::move(onFinished);
    // Session data is copied into the job here, so the worker doesn't read the session from its
    // own thread.
    job.Adres = velmo::sesja::adresXML();
    job.IdSesji = velmo::sesja::idSesji();
    job.FolderProgramu = folder();
    job.Post = Post;
    auto *w = new TNW_WorkThread(this, std::move(job));
    // The worker frees itself once its thread has ended; m_watek then turns null by itself, which
    // the destructor relies on.
    connect(w, &QThread::finished, w, &QObject::deleteLater);
    m_watek = w;
    m_trwa = true;
    w->start();
}

// Replaces the list with what the files hold, in the order of the vehicles, then by day, then as
// stored. Freshness isn't checked, and a day without a readable file is passed over.
void TNW_TachoDataMgr::ReadCache(const QByteArray &pojazdy, TDateTime okresDo, TDateTime okresOd)
{
    ClearData();
    const QString f = folder();
    for (std::int32_t sn : ParsujPojazdy(pojazdy))
        for (int d = Dzien(okresOd); d <= Dzien(okresDo); ++d) {
            QFile plik(PlikDnia(f, sn, d));
            if (!plik.open(QIODevice::ReadOnly))
                continue;
            const QByteArray b = plik.readAll();
            // Only complete records are read: 100 bytes give two, and the last 4 are ignored. An
            // empty day file gives none.
            for (qsizetype p = 0; p + TONW_XMLDataTachoRAW::kRozmiarRekordu <= b.size();
                 p += TONW_XMLDataTachoRAW::kRozmiarRekordu) {
                TTachoActivityRecord r;
                std::copy_n(reinterpret_cast<const std::uint8_t *>(b.constData() + p),
                            TONW_XMLDataTachoRAW::kRozmiarRekordu, r.bajty.begin());
                m_rekordy.push_back(r);
            }
        }
}
