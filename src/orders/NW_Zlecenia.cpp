/*
 * Keeps an order with its stages, turns it into ini text and back, and exchanges its route points
 * with a remote store. VehicleId, DayFolder and Uid together form the order's identifiers and its
 * file names in the store, so they must be set before FillStageIds or any upload or download.
 * Route points are not part of the ini text but travel as a binary file of their own. The draft
 * list holds just the identifiers needed to find an order's ini file again, and the table model at
 * the end reads the stages straight from the order.
 */
#include "orders/NW_Zlecenia.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "server/XMLDataBin.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace GeometriaTrasy;

namespace {

constexpr double kMinutaZl = 1.0 / 1440.0;

// Positions travel as whole millionths of a degree, cut toward zero from the 32-bit value.
std::int32_t mikrostopnie(float v)
{
    // The float's own rounding shows in the result: 0.7f is really 0.69999998..., so it gives
    // 699999 and not 700000. Degrees up to 180 fit in 32 bits with ample room.
    return std::int32_t(std::trunc(double(v) * 1000000.0));
}

// Date-times in the general number format with '.': up to 15 significant digits, no trailing
// zeros, the same on every workstation whatever its locale.
QString liczbaOgolnaIni(double v)
{
    return QString::number(v, 'g', 15);
}

// A number a workstation wrote, with '.' or ','; the default when it does not read.
double czytajLiczbeOgolna(const velmo::TPlikIni &ini, const QString &sekcja, const QString &klucz,
                          double domyslna)
{
    QString t = ini.CzytajTekst(sekcja, klucz, QString());
    if (t.isEmpty())
        return domyslna;
    // Both "1,5" and "1.5" read as 1.5. A number with a thousands separator, such as "1.234,5",
    // becomes "1.234.5", fails to parse and gives the default, as do infinities and NaN.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : domyslna;
}

bool czytajBool(const velmo::TPlikIni &ini, const QString &sekcja, const QString &klucz)
{
    return ini.CzytajLiczbe(sekcja, klucz, 0) != 0;
}

void zapiszListeAdresow(velmo::TPlikIni &ini, const QString &sekcja, const QString &klucz,
                        const QStringList &lista)
{
    // The count leaves out the first address, which sits under the bare key. Three addresses under
    // NotifySMS give NotifySMS, NotifySMS_Count=2, NotifySMS_2 and NotifySMS_3; there is no
    // NotifySMS_1. An empty list writes the count alone.
    if (lista.isEmpty()) {
        ini.PiszLiczbe(sekcja, klucz + QStringLiteral("_Count"), 0);
        return;
    }
    ini.PiszTekst(sekcja, klucz, lista.front());
    ini.PiszLiczbe(sekcja, klucz + QStringLiteral("_Count"), int(lista.size()) - 1);
    for (int i = 1; i < lista.size(); ++i)
        ini.PiszTekst(sekcja, QStringLiteral("%1_%2").arg(klucz).arg(i + 1), lista[i]);
}

void czytajListeAdresow(const velmo::TPlikIni &ini, const QString &sekcja, const QString &klucz,
                        QStringList &lista)
{
    lista.clear();
    const QString pierwszy = ini.CzytajTekst(sekcja, klucz, QString());
    if (!pierwszy.isEmpty())
        lista << pierwszy;
    // the count comes from another workstation's file: a huge one must not hang the reading
    const int n
            = std::clamp(ini.CzytajLiczbe(sekcja, klucz + QStringLiteral("_Count"), 0), 0, 10000);
    // Counting from c + 2 matches the writer's numbering: a count of 2 reads the keys _2 and _3.
    // An empty first address is skipped above, but an empty later one is kept as an entry.
    for (int c = 0; c < n; ++c)
        lista << ini.CzytajTekst(sekcja, QStringLiteral("%1_%2").arg(klucz).arg(c + 2), QString());
}

int licznikWpisow(const velmo::TPlikIni &ini, const QString &sekcja, const QString &klucz)
{
    // A negative count reads as 0, so the loops that use it do not run; the upper limit is the
    // same as for address lists.
    return std::clamp(ini.CzytajLiczbe(sekcja, klucz, 0), 0, 10000);
}

QByteArray nazwaCp1250(const QString &s)
{
    return velmo::toCp1250(s);
}

} // namespace

// --- the store ---

int TMagazynXMLDataBin::Wyslij(const QByteArray &folder, const QByteArray &nazwa,
                               const QByteArray &dane, QByteArray &zapisana)
{
    // The store's result code goes back unchanged. The order code below takes 0 as success and any
    // other value as failure.
    return m_bin.SynchroWyslijPlik(folder, nazwa, 0, dane, zapisana);
}

int TMagazynXMLDataBin::Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane)
{
    return m_bin.SynchroPobierzPlik(folder, nazwa, dane);
}

int TMagazynXMLDataBin::ZmienNazwe(const QByteArray &folder, const QByteArray &stara,
                                   const QByteArray &nowa)
{
    return m_bin.SynchroZmienNazwe(folder, stara, nowa);
}

// --- stage ---

TNW_CommisionStage::TNW_CommisionStage()
    : Arrival(velmo::now())
    , Tolerance(30 * kMinutaZl)
{}

void TNW_CommisionStage::AddWaypoint(float lat, float lon)
{
    // X is the longitude and Y the latitude, the reverse of the argument order; SaveToIni relies
    // on this when it writes the lat and lon keys.
    Waypoints.push_back({double(lon), double(lat)});
}

void TNW_CommisionStage::AddLineInAlarm(std::int32_t id, std::int32_t lines, bool trailer,
                                        const QString &name)
{
    LineInAlarms.push_back({trailer, id, lines, name});
}

void TNW_CommisionStage::AddTempAlarm(std::int32_t id, std::int32_t minTemp, bool trailer,
                                      bool enabled, const QString &name, std::int32_t maxTemp)
{
    // The braces follow the order of the struct's fields, with the maximum before the minimum,
    // while the arguments come the other way round. All are plain integers, so a swap would
    // compile without a word.
    TempAlarms.push_back({name, id, maxTemp, minTemp, trailer, enabled});
}

void TNW_CommisionStage::SetMessageText(const QString &text)
{
    Message = text;
    // An ini value takes one line, so each CR LF pair is kept as text: "a\r\nb" is stored as
    // "a&#13;&#10;b". SaveToIni and LoadFromIni pass this stored form through as it is; code that
    // wants real line breaks asks GetMessageText.
    Message.replace(QLatin1String("\r\n"), QLatin1String("&#13;&#10;"));
}

QString TNW_CommisionStage::GetMessageText() const
{
    QString t = Message;
    t.replace(QLatin1String("&#13;&#10;"), QLatin1String("\r\n"));
    return t;
}

void TNW_CommisionStage::SaveToIni(velmo::TPlikIni &ini) const
{
    // The section is named after Number, not after the place in the list, so numbers must be
    // unique within an order or two stages would share one section. After MoveStage, ETAP3 may
    // well be written before ETAP1. StageId, CommisionNo and WersjaSzablonu are not saved;
    // FillStageIds sets them again.
    const QString s = QStringLiteral("ETAP%1").arg(Number);
    ini.PiszTekst(s, QStringLiteral("IntName"), IntName);
    ini.PiszTekst(s, QStringLiteral("Name"), Name);
    ini.PiszTekst(s, QStringLiteral("Title"), Title);
    ini.PiszTekst(s, QStringLiteral("Message"), Message);
    ini.PiszLiczbe(s, QStringLiteral("Lat"), mikrostopnie(Lat));
    ini.PiszLiczbe(s, QStringLiteral("Lon"), mikrostopnie(Lon));
    ini.PiszTekst(s, QStringLiteral("Address"), Address);
    ini.PiszLiczbe(s, QStringLiteral("ClientId"), ClientId);
    ini.PiszLiczbe(s, QStringLiteral("Number"), Number);
    ini.PiszTekst(s, QStringLiteral("Arrival"), liczbaOgolnaIni(Arrival));
    ini.PiszTekst(s, QStringLiteral("Tolerance"), liczbaOgolnaIni(Tolerance));
    zapiszListeAdresow(ini, s, QStringLiteral("NotifySMS"), NotifySMS);
    zapiszListeAdresow(ini, s, QStringLiteral("NotifyEmail"), NotifyEmail);
    ini.PiszLiczbe(s, QStringLiteral("TempAlarmsCount"), int(TempAlarms.size()));
    // Alarms, waypoints and files are numbered from 0, unlike the address lists. LoadFromIni
    // builds the same key names, so a change to one here must be made there too.
    for (std::size_t n = 0; n < TempAlarms.size(); ++n) {
        const TTempAlarm &a = TempAlarms[n];
        ini.PiszTekst(s, QStringLiteral("T_Name_%1").arg(n), a.Name);
        ini.PiszLiczbe(s, QStringLiteral("T_Id_%1").arg(n), a.Id);
        ini.PiszLiczbe(s, QStringLiteral("T_MaxTemp_%1").arg(n), a.MaxTemp);
        ini.PiszLiczbe(s, QStringLiteral("T_MinTemp_%1").arg(n), a.MinTemp);
        ini.PiszLiczbe(s, QStringLiteral("T_Trailer_%1").arg(n), a.Trailer ? 1 : 0);
        ini.PiszLiczbe(s, QStringLiteral("T_Enabled_%1").arg(n), a.Enabled ? 1 : 0);
    }
    ini.PiszLiczbe(s, QStringLiteral("LineInAlarmsCount"), int(LineInAlarms.size()));
    for (std::size_t n = 0; n < LineInAlarms.size(); ++n) {
        const TLineInAlarm &a = LineInAlarms[n];
        ini.PiszTekst(s, QStringLiteral("LI_Name_%1").arg(n), a.Name);
        ini.PiszLiczbe(s, QStringLiteral("LI_Id_%1").arg(n), a.Id);
        ini.PiszLiczbe(s, QStringLiteral("LI_Lines_%1").arg(n), a.Lines);
        ini.PiszLiczbe(s, QStringLiteral("LI_Trailer_%1").arg(n), a.Trailer ? 1 : 0);
    }
    ini.PiszLiczbe(s, QStringLiteral("WptCount"), int(Waypoints.size()));
    for (std::size_t n = 0; n < Waypoints.size(); ++n) {
        // The cast to float loses nothing for points that came through AddWaypoint, which only
        // widened floats to double.
        ini.PiszLiczbe(s, QStringLiteral("wpt%1lat").arg(n), mikrostopnie(float(Waypoints[n].Y)));
        ini.PiszLiczbe(s, QStringLiteral("wpt%1lon").arg(n), mikrostopnie(float(Waypoints[n].X)));
    }
    ini.PiszLiczbe(s, QStringLiteral("FileCnt"), int(Files.size()));
    for (int n = 0; n < Files.size(); ++n)
        ini.PiszTekst(s, QStringLiteral("Plik%1").arg(n), Files[n]);
}

// Expects a newly made stage, as LoadFromText passes: Waypoints and Files are added to, while the
// address and alarm lists are cleared first. Missing keys give empty texts and zeros. The section
// name only says where to read; Number comes from the key inside it.
void TNW_CommisionStage::LoadFromIni(const QString &s, const velmo::TPlikIni &ini)
{
    IntName = ini.CzytajTekst(s, QStringLiteral("IntName"), QString());
    Name = ini.CzytajTekst(s, QStringLiteral("Name"), QString());
    Title = ini.CzytajTekst(s, QStringLiteral("Title"), QString());
    Message = ini.CzytajTekst(s, QStringLiteral("Message"), QString());
    Lat = float(ini.CzytajLiczbe(s, QStringLiteral("Lat"), 0) / 1000000.0);
    Lon = float(ini.CzytajLiczbe(s, QStringLiteral("Lon"), 0) / 1000000.0);
    Address = ini.CzytajTekst(s, QStringLiteral("Address"), QString());
    ClientId = ini.CzytajLiczbe(s, QStringLiteral("ClientId"), 0);
    Number = ini.CzytajLiczbe(s, QStringLiteral("Number"), 0);
    // A missing or unreadable arrival becomes the current time. A missing tolerance becomes 0
    // here, not the 30 minutes that the constructor sets.
    Arrival = czytajLiczbeOgolna(ini, s, QStringLiteral("Arrival"), velmo::now());
    Tolerance = czytajLiczbeOgolna(ini, s, QStringLiteral("Tolerance"), 0);
    czytajListeAdresow(ini, s, QStringLiteral("NotifySMS"), NotifySMS);
    czytajListeAdresow(ini, s, QStringLiteral("NotifyEmail"), NotifyEmail);
    TempAlarms.clear();
    for (int n = 0, k = licznikWpisow(ini, s, QStringLiteral("TempAlarmsCount")); n < k; ++n) {
        TTempAlarm a;
        a.Name = ini.CzytajTekst(s, QStringLiteral("T_Name_%1").arg(n), QString());
        a.Id = ini.CzytajLiczbe(s, QStringLiteral("T_Id_%1").arg(n), 0);
        a.MaxTemp = ini.CzytajLiczbe(s, QStringLiteral("T_MaxTemp_%1").arg(n), 0);
        a.MinTemp = ini.CzytajLiczbe(s, QStringLiteral("T_MinTemp_%1").arg(n), 0);
        a.Trailer = czytajBool(ini, s, QStringLiteral("T_Trailer_%1").arg(n));
        a.Enabled = czytajBool(ini, s, QStringLiteral("T_Enabled_%1").arg(n));
        TempAlarms.push_back(a);
    }
    LineInAlarms.clear();
    for (int n = 0, k = licznikWpisow(ini, s, QStringLiteral("LineInAlarmsCount")); n < k; ++n) {
        TLineInAlarm a;
        a.Name = ini.CzytajTekst(s, QStringLiteral("LI_Name_%1").arg(n), QString());
        a.Id = ini.CzytajLiczbe(s, QStringLiteral("LI_Id_%1").arg(n), 0);
        a.Lines = ini.CzytajLiczbe(s, QStringLiteral("LI_Lines_%1").arg(n), 0);
        a.Trailer = czytajBool(ini, s, QStringLiteral("LI_Trailer_%1").arg(n));
        LineInAlarms.push_back(a);
    }
    for (int n = 0, k = licznikWpisow(ini, s, QStringLiteral("WptCount")); n < k; ++n) {
        const float lat
                = float(ini.CzytajLiczbe(s, QStringLiteral("wpt%1lat").arg(n), 0) / 1000000.0);
        const float lon
                = float(ini.CzytajLiczbe(s, QStringLiteral("wpt%1lon").arg(n), 0) / 1000000.0);
        AddWaypoint(lat, lon);
    }
    for (int n = 0, k = licznikWpisow(ini, s, QStringLiteral("FileCnt")); n < k; ++n)
        Files << ini.CzytajTekst(s, QStringLiteral("Plik%1").arg(n), QString());
}

QString TNW_CommisionStage::ServerFileName(const QString &path) const
{
    // Backslashes are turned round because QFileInfo takes them as separators on Windows only, and
    // the path may have been written there.
    const QFileInfo fi(QString(path).replace(u'\\', u'/'));
    const QString nazwa = fi.fileName();
    const qsizetype kropka = nazwa.lastIndexOf(u'.');
    const QString rdzen = kropka < 0 ? nazwa : nazwa.left(kropka);
    const QString rozszerzenie = kropka < 0 ? QString() : nazwa.mid(kropka);
    // Putting the stage's id into the name keeps files of the same name from different stages
    // apart, so StageId must be filled first. With StageId 7-240101-12-1, the path
    // C:\dok\plan_a.pdf becomes plan_a7240101121.pdf and then, with underscores replaced,
    // plan-a7240101121.pdf. Only the last dot starts the extension.
    QString id = StageId;
    id.remove(u'-');
    QString wynik = rdzen + id + rozszerzenie;
    wynik.replace(u'_', u'-');
    return wynik;
}

// --- order ---

TNW_Commision::TNW_Commision() = default;
TNW_Commision::~TNW_Commision() = default;

TNW_CommisionStage *TNW_Commision::AddStage(const QString &name)
{
    // The counter does not go back when a stage is deleted: after stages 1, 2 and 3, deleting 3
    // and adding another gives 4. The returned pointer belongs to the order. It survives adding
    // and moving other stages, because the list holds pointers, but not DeleteStage, ClearStages
    // or LoadFromText.
    ++LastStageNumber;
    auto s = std::make_unique<TNW_CommisionStage>();
    s->Name = name;
    s->Number = LastStageNumber;
    Stages.push_back(std::move(s));
    return Stages.back().get();
}

TNW_CommisionStage *TNW_Commision::Stage(int index) const
{
    // Callers such as the table model rely on null for a row that is out of range.
    if (index < 0 || index >= StageCount())
        return nullptr;
    return Stages[std::size_t(index)].get();
}

void TNW_Commision::DeleteStage(int index)
{
    if (index >= 0 && index < StageCount())
        Stages.erase(Stages.begin() + index);
}

void TNW_Commision::MoveStage(int curIndex, int newIndex)
{
    if (curIndex < 0 || curIndex >= StageCount() || newIndex < 0 || newIndex >= StageCount()
        || curIndex == newIndex)
        return;
    // newIndex is the place the stage has after the move. With A, B, C, D, moving 0 to 2 first
    // leaves B, C, D and then gives B, C, A, D. Each stage keeps its Number.
    auto s = std::move(Stages[std::size_t(curIndex)]);
    Stages.erase(Stages.begin() + curIndex);
    Stages.insert(Stages.begin() + newIndex, std::move(s));
}

void TNW_Commision::ClearStages()
{
    Stages.clear();
    LastStageNumber = 0;
}

// Returns the index of the first stage that does not arrive strictly later than the one before it,
// or -1 when all are in order or there are none. The first stage is measured against teraz, or the
// current time if that is not given. With teraz 10:00 and arrivals 11:00, 12:00 and 12:00 the
// result is 2, because equal times count as wrong.
int TNW_Commision::CheckArrivalOrder(std::optional<TDateTime> teraz) const
{
    TDateTime granica = teraz.value_or(velmo::now());
    for (int i = 0; i < StageCount(); ++i) {
        if (Stages[std::size_t(i)]->Arrival > granica)
            granica = Stages[std::size_t(i)]->Arrival;
        else
            return i;
    }
    return -1;
}

void TNW_Commision::SetNumber(std::int32_t uid)
{
    // DayFolder and VehicleId must already hold their values. With vehicle 7, day folder 240101
    // and uid 12 the number is 0012/240101 and the id 7-240101-12. A uid above 9999 simply takes
    // more digits.
    Uid = uid;
    CommisionNo = QStringLiteral("%1/%2").arg(uid, 4, 10, QChar(u'0')).arg(DayFolder);
    OrderId = QStringLiteral("%1-%2-%3").arg(VehicleId).arg(DayFolder).arg(Uid);
}

void TNW_Commision::SetVehicle(std::int32_t vehicleId)
{
    VehicleId = vehicleId;
    // The vehicle is part of OrderId, so the identifiers are built again with the same Uid. The
    // store file names change with it as well, since they are put together on each call.
    SetNumber(Uid);
}

void TNW_Commision::ClearNumber()
{
    Uid = 0;
    OrderId.clear();
    CommisionNo.clear();
}

void TNW_Commision::FillStageIds()
{
    // The stages hold copies, so this has to run again after the number, the vehicle or the set of
    // stages changes. Order 7-240101-12 gives its stage number 1 the id 7-240101-12-1.
    for (auto &s : Stages) {
        s->CommisionNo = CommisionNo;
        s->StageId = QStringLiteral("%1-%2").arg(OrderId).arg(s->Number);
        s->WersjaSzablonu = WersjaSzablonu;
    }
}

QString TNW_Commision::SaveToText(std::optional<TDateTime> teraz) const
{
    velmo::TPlikIni ini;
    // MAIN must be written first, because LoadFromText skips the first section by position when it
    // collects the stages. Date is the moment of saving, and LoadFromText does not read it back.
    const QString m = QStringLiteral("MAIN");
    ini.PiszLiczbe(m, QStringLiteral("VehicleId"), VehicleId);
    ini.PiszLiczbe(m, QStringLiteral("DriverId"), DriverId);
    ini.PiszTekst(m, QStringLiteral("Date"), liczbaOgolnaIni(teraz.value_or(velmo::now())));
    ini.PiszTekst(m, QStringLiteral("Name"), Name);
    ini.PiszTekst(m, QStringLiteral("CommisionNo"), CommisionNo);
    ini.PiszLiczbe(m, QStringLiteral("SentToRQ"), SentToRQ ? 1 : 0);
    ini.PiszLiczbe(m, QStringLiteral("Route"), Route ? 1 : 0);
    ini.PiszLiczbe(m, QStringLiteral("RouteDistance"), RouteDistance);
    ini.PiszLiczbe(m, QStringLiteral("RouteTime"), RouteTime);
    ini.PiszLiczbe(m, QStringLiteral("RouteForFirstStage"), RouteForFirstStage ? 1 : 0);
    ini.PiszLiczbe(m, QStringLiteral("TrailerId"), TrailerId);
    for (const auto &s : Stages)
        s->SaveToIni(ini);
    return ini.Tekst();
}

bool TNW_Commision::SaveToFile(const QString &fileName, std::optional<TDateTime> teraz) const
{
    velmo::TPlikIni ini;
    ini.UstawTekst(SaveToText(teraz));
    return ini.Zapisz(fileName);
}

void TNW_Commision::LoadFromText(const QString &text)
{
    velmo::TPlikIni ini;
    ini.UstawTekst(text);
    // Uid, DayFolder, OrderId and CommisionNo keep their old values, as the text does not restore
    // them; the caller sets them. The route points are dropped and come back only through
    // DownloadRoutePoints. SentToRQ starts as false whatever the text says.
    Stages.clear();
    RoutePoints.clear();
    SentToRQ = false;
    LastStageNumber = 0;
    const QString m = QStringLiteral("MAIN");
    Route = czytajBool(ini, m, QStringLiteral("Route"));
    DriverId = ini.CzytajLiczbe(m, QStringLiteral("DriverId"), 0);
    VehicleId = ini.CzytajLiczbe(m, QStringLiteral("VehicleId"), 0);
    TrailerId = ini.CzytajLiczbe(m, QStringLiteral("TrailerId"), 0);
    RouteDistance = ini.CzytajLiczbe(m, QStringLiteral("RouteDistance"), 0);
    RouteTime = ini.CzytajLiczbe(m, QStringLiteral("RouteTime"), 0);
    RouteForFirstStage = czytajBool(ini, m, QStringLiteral("RouteForFirstStage"));
    Name = ini.CzytajTekst(m, QStringLiteral("Name"), QString());
    const QStringList sekcje = ini.Sekcje();
    // the first section is MAIN whatever its name
    for (int i = 1; i < sekcje.size(); ++i) {
        auto s = std::make_unique<TNW_CommisionStage>();
        s->LoadFromIni(sekcje[i], ini);
        // Taking the highest number, not the number of stages, keeps AddStage from giving a number
        // twice: stages 3 and 1 make the next one 4.
        LastStageNumber = std::max(LastStageNumber, s->Number);
        Stages.push_back(std::move(s));
    }
}

bool TNW_Commision::LoadFromFile(const QString &fileName)
{
    QFile f(fileName);
    // A file that does not open leaves the order as it was, because nothing is cleared before
    // LoadFromText.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    LoadFromText(velmo::fromCp1250(f.readAll()));
    return true;
}

TWynikZlecenia TNW_Commision::SetRoute(const QString &pointsText, std::int32_t routeDistance,
                                       std::int32_t routeTime, bool resetLegs,
                                       TMagazynZlecen &magazyn)
{
    // This comes before the text is parsed. An unreadable text then ends the call with an error:
    // the new distance and time are not taken over and nothing is uploaded.
    ClearRoute();
    std::vector<TPunktTrasy> punkty;
    if (!TekstNaPunktyZNumerem(pointsText, punkty)) {
        TraceBledow(QStringLiteral("Zlecenie %1: trasa nieczytelna, pominięta").arg(CommisionNo));
        return TWynikZlecenia::Blad(QStringLiteral("Nieczytelna trasa zlecenia"));
    }
    WyznaczOdcinkiMagnetyczne(punkty, RoutePoints);
    // Has to happen before the upload below, which sends RoutePoints as they stand at that moment.
    if (resetLegs)
        ResetRouteLegs();
    punkty.clear();
    RouteDistance = routeDistance;
    RouteTime = routeTime;
    // The points, distance and time are already in the order here, so a failed upload is reported
    // but does not undo them.
    return UploadRoutePoints(magazyn);
}

void TNW_Commision::ResetRouteLegs()
{
    for (auto &p : RoutePoints)
        p.Odcinek = 0;
}

void TNW_Commision::FindPointsForStage(std::int32_t offset, std::int32_t count,
                                       std::vector<TPunktMagnetyczny> &result) const
{
    // Takes the points whose Odcinek lies from offset up to, but not including, offset + count,
    // and renumbers them from 0: offset 2 and count 3 pick 2, 3 and 4 and return them as 0, 1 and
    // 2. The sum is made in 64 bits so that a large count cannot overflow. Points are added to
    // result, which is not cleared.
    for (const auto &p : RoutePoints)
        if (p.Odcinek >= offset && std::int64_t(p.Odcinek) < std::int64_t(offset) + count) {
            TPunktMagnetyczny k = p;
            k.Odcinek = p.Odcinek - offset;
            result.push_back(k);
        }
}

QByteArray TNW_Commision::RoutePointsData() const
{
    QByteArray d;
    d.reserve(qsizetype(RoutePoints.size()) * TPunktMagnetyczny::kRozmiar);
    // The records follow one another with no header or count. ReadRoutePoints works out their
    // number from the size alone, so every record must be exactly kRozmiar bytes long.
    for (const auto &p : RoutePoints)
        d += p.Rekord();
    return d;
}

std::vector<TPunktMagnetyczny> TNW_Commision::ReadRoutePoints(const QByteArray &dane)
{
    std::vector<TPunktMagnetyczny> w;
    // Whole-number division leaves out a cut-off tail: data of two and a half records gives two
    // points, and the rest is only logged.
    const qsizetype n = dane.size() / TPunktMagnetyczny::kRozmiar;
    w.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        w.push_back(
                TPunktMagnetyczny::ZRekordu(dane.constData() + i * TPunktMagnetyczny::kRozmiar));
    if (dane.size() % TPunktMagnetyczny::kRozmiar != 0)
        TraceBledow(QStringLiteral("Plik punktów trasy: niepełny ostatni rekord (%1 B) "
                                   "pominięty")
                            .arg(dane.size() % TPunktMagnetyczny::kRozmiar));
    return w;
}

QByteArray TNW_Commision::IniFolder() const
{
    // For day folder 240101, vehicle 7 and uid 12 the order lies in Zlecenia\240101 as 7-12.ini.
    // TCommDraftList::DownloadOrderText builds the same folder and name by itself, so both places
    // must change together.
    return "Zlecenia\\" + nazwaCp1250(DayFolder);
}
QByteArray TNW_Commision::IniFileName() const
{
    return nazwaCp1250(QStringLiteral("%1-%2.ini").arg(VehicleId).arg(Uid));
}
QByteArray TNW_Commision::RouteFolder() const
{
    return "ZleceniaTrasy\\" + nazwaCp1250(DayFolder);
}
QByteArray TNW_Commision::RouteFileName() const
{
    // The ini, route and preview files of one order share the stem, here 7-12, and differ in
    // folder and extension.
    return nazwaCp1250(QStringLiteral("%1-%2.dat").arg(VehicleId).arg(Uid));
}
QByteArray TNW_Commision::PreviewFolder() const
{
    return "ZleceniaPodglad\\" + nazwaCp1250(DayFolder);
}
QByteArray TNW_Commision::PreviewFileName() const
{
    return nazwaCp1250(QStringLiteral("%1-%2.xml").arg(VehicleId).arg(Uid));
}

TWynikZlecenia TNW_Commision::UploadRoutePoints(TMagazynZlecen &magazyn) const
{
    QByteArray zapisana;
    const int r = magazyn.Wyslij(RouteFolder(), RouteFileName(), RoutePointsData(), zapisana);
    if (r != 0) {
        TraceBledow(QStringLiteral("Zlecenie %1: zapis punktów trasy nieudany (%2)")
                            .arg(CommisionNo)
                            .arg(r));
        // The store's code goes to the log only; the caller gets one fixed text for every kind of
        // failure.
        return TWynikZlecenia::Blad(kBladZapisuZlecenia);
    }
    return {};
}

bool TNW_Commision::DownloadRoutePoints(TMagazynZlecen &magazyn)
{
    ClearRoute();
    QByteArray dane;
    // The route has already been cleared, so a failed download does not bring the old points back.
    // An empty file counts as success and gives no points.
    if (magazyn.Pobierz(RouteFolder(), RouteFileName(), dane) != 0)
        return false;
    RoutePoints = ReadRoutePoints(dane);
    return true;
}

// --- drafts ---

void TCommDraftList::Add(const TNW_Commision &order)
{
    // An order already in the list is left alone, even if its vehicle has changed since; Update is
    // the way to refresh an entry.
    if (Contains(order))
        return;
    m_drafts.push_back({order.CommisionNo, order.DayFolder, order.VehicleId, order.Uid});
}

void TCommDraftList::Update(int index, const TNW_Commision &order)
{
    if (index < 0 || index >= Count())
        return;
    // An entry is a copy of four values and does not follow the order, so it must be replaced when
    // the order gets another number or vehicle.
    m_drafts[std::size_t(index)] = {order.CommisionNo, order.DayFolder, order.VehicleId, order.Uid};
}

void TCommDraftList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_drafts.erase(m_drafts.begin() + index);
}

bool TCommDraftList::Contains(const TNW_Commision &order) const
{
    // Only the order number is compared. As SetNumber builds it from the uid and the day, the
    // vehicle makes no difference.
    return std::any_of(m_drafts.begin(), m_drafts.end(),
                       [&](const TCommDraft &d) { return d.CommisionNo == order.CommisionNo; });
}

void TCommDraftList::LoadFromFile(const QString &fileName)
{
    // No file simply means no drafts yet and is not logged. Lines that are read are added to the
    // entries already held.
    if (!QFile::exists(fileName))
        return;
    QStringList linie;
    if (!velmo::czytajLinieCp1250(fileName, linie)) {
        TraceBledow(QStringLiteral("Nie można odczytać pliku %1").arg(fileName));
        return;
    }
    for (int i = 0; i < linie.size(); ++i) {
        const QStringList p = linie[i].split(u';');
        bool ok1 = false, ok2 = false;
        TCommDraft d;
        // A good line has exactly four fields, such as 0012/240101;240101;7;12. With any other
        // number of fields both flags stay false, so the line takes the same way out as one with
        // an unreadable number. Blank lines are passed over without a log entry.
        if (p.size() == 4) {
            d.CommisionNo = p[0];
            d.DayFolder = p[1];
            d.VehicleId = p[2].trimmed().toInt(&ok1);
            d.Uid = p[3].trimmed().toInt(&ok2);
        }
        if (!ok1 || !ok2) {
            // one damaged line must not lose the drafts after it at the next save
            if (!linie[i].trimmed().isEmpty())
                TraceBledow(QStringLiteral("%1, wiersz %2 nieczytelny, pominięty: %3")
                                    .arg(fileName)
                                    .arg(i + 1)
                                    .arg(linie[i]));
            continue;
        }
        m_drafts.push_back(d);
    }
}

bool TCommDraftList::SaveToFile(const QString &fileName) const
{
    QStringList linie;
    // The field order must match what LoadFromFile expects.
    for (const TCommDraft &d : m_drafts)
        linie << QStringLiteral("%1;%2;%3;%4")
                         .arg(d.CommisionNo, d.DayFolder)
                         .arg(d.VehicleId)
                         .arg(d.Uid);
    return velmo::zapiszLinieCp1250(fileName, linie);
}

QString TCommDraftList::DownloadOrderText(int index, TMagazynZlecen &magazyn) const
{
    // An empty text stands for a bad index, a failed download and an empty file alike; the caller
    // cannot tell them apart.
    if (index < 0 || index >= Count())
        return {};
    const TCommDraft &d = m_drafts[std::size_t(index)];
    QByteArray dane;
    if (magazyn.Pobierz("Zlecenia\\" + nazwaCp1250(d.DayFolder),
                        nazwaCp1250(QStringLiteral("%1-%2.ini").arg(d.VehicleId).arg(d.Uid)), dane)
        != 0)
        return {};
    return velmo::fromCp1250(dane);
}

// --- the stage grid's model ---

TCommisionDataSource::TCommisionDataSource(TNW_Commision &order, QObject *parent)
    : QAbstractTableModel(parent)
    , m_order(order)
{}

QVariant TCommisionDataSource::GetValue(int record, int itemId) const
{
    // An invalid QVariant means there is no such stage, while an unknown column of an existing
    // stage gives an empty text.
    const TNW_CommisionStage *s = m_order.Stage(record);
    if (!s)
        return {};
    switch (itemId) {
    case kNazwa:
        return s->Name;
    case kTytul:
        return s->Title;
    case kPrzyjazd:
        return velmo::toQDateTime(s->Arrival);
    case kAdres:
        return s->Address;
    case kTolerancja:
        return velmo::toQDateTime(s->Tolerance);
    case kLp:
        // This is the place in the list, counted from 1. It is not the stage's Number, which can
        // differ after a move or a deletion.
        return record + 1;
    default:
        return QString();
    }
}

bool TCommisionDataSource::SetValue(int record, int itemId, const QVariant &value)
{
    TNW_CommisionStage *s = m_order.Stage(record);
    // Only the name can be changed through the model; flags() offers editing for the same column,
    // so the two must stay in step.
    if (!s || itemId != kNazwa)
        return false;
    s->Name = value.toString();
    // a name not in the table keeps the stage's internal name
    if (m_typy)
        for (const TTypEtapu &t : *m_typy)
            if (t.Name == s->Name) {
                s->IntName = t.InternalName;
                break;
            }
    return true;
}

void TCommisionDataSource::Odswiez()
{
    // The model is not told when stages are added, moved or deleted in the order, so whoever does
    // that calls this afterwards. The reset makes the views read everything again, and they lose
    // their selection.
    beginResetModel();
    endResetModel();
}

int TCommisionDataSource::rowCount(const QModelIndex &parent) const
{
    // Qt asks this for cells as parents too; a flat table must answer 0 there, or views would take
    // the cells for branches of a tree.
    return parent.isValid() ? 0 : m_order.StageCount();
}

int TCommisionDataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kLiczbaKolumn;
}

QVariant TCommisionDataSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = GetValue(index.row(), index.column());
    // The arrival and the tolerance are shown as formatted text, while the edit role still gets
    // the QDateTime from GetValue. The other columns have the same value in both roles.
    if (role == Qt::DisplayRole && (index.column() == kPrzyjazd)) {
        const TNW_CommisionStage *s = m_order.Stage(index.row());
        return s ? velmo::fromCp1250(Robocze::DataCzasTekst(s->Arrival)) : QVariant();
    }
    if (role == Qt::DisplayRole && (index.column() == kTolerancja)) {
        const TNW_CommisionStage *s = m_order.Stage(index.row());
        return s ? velmo::fromCp1250(Robocze::GodzMinTekst(s->Tolerance)) : QVariant();
    }
    return v;
}

bool TCommisionDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !SetValue(index.row(), index.column(), value))
        return false;
    // Sent only after the value has been stored, since views read the cell again as soon as they
    // get the signal.
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags TCommisionDataSource::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kNazwa)
        f |= Qt::ItemIsEditable;
    return f;
}
