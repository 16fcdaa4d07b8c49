// The documents an order produces: the preview document stored beside the order, the stages
// document sent to the in-cab terminal, and the whole route's navigation file.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "orders/NW_Zlecenia.h"
#include "orders/XMLParser.h"

using namespace GeometriaTrasy;

namespace {

// Date texts come from Robocze as bytes of the Windows-1250 code page, while the documents are
// built from QString. Both builders pass their dates through here.
QString tekstBajtow(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

// Degrees of a 32-bit position as a plain decimal number with '.'.
QString stopnieTekst(float v)
{
    // Seven significant digits are about what a float can hold; more would only print the noise of
    // widening it to double. A position of 52.229678 gives "52.22968" and 21.5 gives "21.5".
    // QString::number ignores the user's locale, so a Polish desktop still writes a point and not
    // a comma.
    return QString::number(double(v), 'g', 7);
}

// The first address stands directly under the stage and the rest go into one wrapper element. With
// the name EMAIL, the wrapper DOD_EMAIL and the list a, b, c, the stage gets EMAIL a, then
// DOD_EMAIL holding EMAIL b and EMAIL c. A single address still brings an empty wrapper; an empty
// list writes neither element.
void dodajAdresy(TOXMLParser &doc, TXMLElement *etap, const QString &nazwa,
                 const QString &dodatkowe, const QStringList &lista)
{
    if (lista.isEmpty())
        return;
    doc.AddChild(etap, nazwa, lista.front());
    TXMLElement *dod = doc.AddChild(etap, dodatkowe);
    for (int i = 1; i < lista.size(); ++i)
        doc.AddChild(dod, nazwa, lista[i]);
}

} // namespace

// An empty profile name becomes "no profile", so the PTV writers can tell it from a profile with a
// name. The Sygic calls do not take it.
GeometriaTrasy::Profil TNW_Commision::Profile() const
{
    if (VehicleTemplate.PROFILE.isEmpty())
        return std::nullopt;
    return VehicleTemplate.PROFILE;
}

QString TNW_Commision::BuildPreviewXML() const
{
    QString pojazd, kierowca;
    // The name cache may not exist. The names then stay empty, but the ids are written all the
    // same.
    if (OCacheDanychB) {
        pojazd = OCacheDanychB->NazwaPojazdu(VehicleId);
        kierowca = OCacheDanychB->NazwaKierowcyPojazdu(VehicleId, DriverId);
    }
    return BuildPreviewXML(pojazd, kierowca);
}

QString TNW_Commision::BuildPreviewXML(const QString &vehicleName, const QString &driverName) const
{
    TOXMLParser doc;
    TXMLElement *zl = doc.AddChild(nullptr, QStringLiteral("ZLECENIE"));
    zl->UstawAtrybut(QStringLiteral("NAZWA"), Name);
    TXMLElement *info = doc.AddChild(zl, QStringLiteral("INFO"));
    info->UstawAtrybut(QStringLiteral("DATA"), DayFolder);
    info->UstawAtrybut(QStringLiteral("NUMER"), CommisionNo);
    info->UstawAtrybut(QStringLiteral("UID"), QString::number(Uid));
    TXMLElement *poj = doc.AddChild(info, QStringLiteral("POJAZD"));
    doc.AddChild(poj, QStringLiteral("ID"), QString::number(VehicleId));
    doc.AddChild(poj, QStringLiteral("NAZWA"), vehicleName);
    TXMLElement *kier = doc.AddChild(info, QStringLiteral("KIEROWCA"));
    doc.AddChild(kier, QStringLiteral("ID"), QString::number(DriverId));
    doc.AddChild(kier, QStringLiteral("NAZWA"), driverName);
    TXMLElement *etapy = doc.AddChild(info, QStringLiteral("ETAPY"));
    etapy->UstawAtrybut(QStringLiteral("LICZBA"), QString::number(StageCount()));
    for (const auto &s : Stages) {
        TXMLElement *e = doc.AddChild(etapy, QStringLiteral("ETAP"));
        // The ID is the stage's own Number, not its position in the list, so it need not run 1, 2,
        // 3 after stages are moved or deleted.
        e->UstawAtrybut(QStringLiteral("ID"), QString::number(s->Number));
        doc.AddChild(e, QStringLiteral("DATA"), tekstBajtow(Robocze::DataCzasTekstXML(s->Arrival)));
        doc.AddChild(e, QStringLiteral("NAZWA"), s->Name);
        doc.AddChild(e, QStringLiteral("ADRES"), s->Address);
        dodajAdresy(doc, e, QStringLiteral("EMAIL"), QStringLiteral("DOD_EMAIL"), s->NotifyEmail);
        dodajAdresy(doc, e, QStringLiteral("SMS"), QStringLiteral("DOD_SMS"), s->NotifySMS);
        TXMLElement *poz = doc.AddChild(e, QStringLiteral("POZYCJA"));
        poz->UstawAtrybut(QStringLiteral("LAT"), stopnieTekst(s->Lat));
        poz->UstawAtrybut(QStringLiteral("LON"), stopnieTekst(s->Lon));
    }
    // This is the Number of the stage standing last in the list, which need not be the highest
    // one. The empty test has to come first, because back() on an empty vector is undefined.
    doc.AddChild(info, QStringLiteral("ID_OST_ETAP"),
                 Stages.empty() ? QStringLiteral("0") : QString::number(Stages.back()->Number));

    // From here on the progress and ETA parts are a skeleton with empty or zero values; only the
    // ZLECENIE flag, taken from SentToRQ, depends on the order.
    TXMLElement *postep = doc.AddChild(zl, QStringLiteral("POSTEP"));
    TXMLElement *status = doc.AddChild(postep, QStringLiteral("STATUS"));
    status->UstawAtrybut(QStringLiteral("ZLECENIE"),
                         SentToRQ ? QStringLiteral("1") : QStringLiteral("0"));
    status->UstawAtrybut(QStringLiteral("ETAP"), QString());
    doc.AddChild(postep, QStringLiteral("DATA"));
    TXMLElement *akt = doc.AddChild(postep, QStringLiteral("AKT_ETAP"));
    akt->UstawAtrybut(QStringLiteral("ID"), QStringLiteral("0"));
    akt->UstawAtrybut(QStringLiteral("XID"), QStringLiteral("0"));
    akt->UstawAtrybut(QStringLiteral("AKCJA"), QString());
    TXMLElement *wiad = doc.AddChild(postep, QStringLiteral("WIADOMOSC"));
    doc.AddChild(wiad, QStringLiteral("DATA"));
    doc.AddCData(doc.AddChild(wiad, QStringLiteral("TRESC")), QString());
    TXMLElement *gps = doc.AddChild(postep, QStringLiteral("DANE_GPS"));
    doc.AddChild(gps, QStringLiteral("POMIAR"));
    doc.AddChild(gps, QStringLiteral("DATA_GPS"));
    TXMLElement *gpoz = doc.AddChild(gps, QStringLiteral("POZYCJA"));
    gpoz->UstawAtrybut(QStringLiteral("LAT"), QStringLiteral("0"));
    gpoz->UstawAtrybut(QStringLiteral("LON"), QStringLiteral("0"));
    doc.AddChild(gps, QStringLiteral("LKM"));

    TXMLElement *eta = doc.AddChild(zl, QStringLiteral("ETA"));
    doc.AddChild(eta, QStringLiteral("AKT_ETAP"));
    doc.AddChild(eta, QStringLiteral("ZLECENIE"));
    return doc.GetXMLText();
}

std::optional<QString> TNW_Commision::BuildStagesXML(QString *blad) const
{
    TOXMLParser doc;
    TXMLElement *zl = doc.AddChild(nullptr, QStringLiteral("ZLECENIE"));
    for (int i = 0; i < StageCount(); ++i) {
        const TNW_CommisionStage &s = *Stages[std::size_t(i)];
        // the stage types come from the server's set: a name the document cannot carry stops
        // the whole document, so that the terminal never gets part of an order
        if (!TOXMLParser::PoprawnaNazwa(s.IntName)) {
            // The two texts go into one arg() call so that they are replaced in a single pass: a
            // "%3" typed into a stage's name is then not mistaken for the place of the type name.
            if (blad)
                *blad = QStringLiteral("Etap nr %1 (%2): nazwa typu etapu \"%3\" nie może być "
                                       "nazwą elementu XML")
                                .arg(i + 1)
                                .arg(s.Name, s.IntName);
            return std::nullopt;
        }
        TXMLElement *e = doc.AddChild(zl, s.IntName);
        e->UstawAtrybut(QStringLiteral("VER"), QString::number(s.WersjaSzablonu));
        e->UstawAtrybut(QStringLiteral("DATACZAS"), tekstBajtow(Robocze::DataCzasTekst(s.Arrival)));
        e->UstawAtrybut(QStringLiteral("TYTUL"), s.Title);
        doc.AddChild(e, QStringLiteral("IDZLECENIA"), s.StageId);
        doc.AddChild(e, QStringLiteral("NRZLECENIA"), s.CommisionNo);
        doc.AddChild(e, QStringLiteral("NRETAPU"), QString::number(s.Number));
        doc.AddChild(e, QStringLiteral("INFO"), s.Message);
        // TRASA has to exist before the two route steps below, which look it up by name and use
        // the result without a null test.
        doc.AddChild(e, QStringLiteral("TRASA"));
        if (!s.Files.isEmpty()) {
            TXMLElement *pliki = doc.AddChild(e, QStringLiteral("PLIKI"));
            for (const QString &f : s.Files) {
                // PLIK shows the bare file name: "C:\docs\b.pdf" gives "b.pdf". A name without a
                // separator is kept whole, since lastIndexOf gives -1 and the cut starts at 0.
                // SNAZWA is worked out from the full path as stored, not from the shortened name.
                QString nazwa = f;
                nazwa.replace(u'\\', u'/');
                nazwa = nazwa.mid(nazwa.lastIndexOf(u'/') + 1);
                TXMLElement *p = doc.AddChild(pliki, QStringLiteral("PLIK"), nazwa);
                p->UstawAtrybut(QStringLiteral("SNAZWA"), s.ServerFileName(f));
            }
        }
        // The destination request goes in first and serves as the fallback. AddStageRoute
        // overwrites it only when the stage has route points, so the order of the two calls
        // matters.
        AddStageDestination(i, doc, e);
        if (Route && !AddStageRoute(i, doc, e, blad))
            return std::nullopt;
    }
    QString t = doc.GetXMLText();
    // Message holds its line breaks as the literal text "&#13;&#10;", whose ampersands are escaped
    // when the document is written. Turning them back lets the terminal's XML reader see real CR
    // LF characters. The replacement covers the whole text, not just INFO, and matches only the
    // complete pair.
    t.replace(QLatin1String("&amp;#13;&amp;#10;"), QLatin1String("&#13;&#10;"));
    return t;
}

void TNW_Commision::AddStageDestination(int i, TOXMLParser &doc, TXMLElement *e) const
{
    const TNW_CommisionStage &s = *Stages[std::size_t(i)];
    TXMLElement *trasa = e->Dziecko(QStringLiteral("TRASA"));
    // TYP takes the navigation name exactly as set. It stays so for a stage left without a routed
    // path; otherwise AddStageRoute replaces it.
    trasa->UstawAtrybut(QStringLiteral("TYP"), VehicleTemplate.NAV);
    // the one-station request is PTV only for exactly "ptv"
    const QString zadanie = VehicleTemplate.NAV == QLatin1String("ptv")
                                    ? TekstCeluPTV(s.Address, Profile(), s.Lon, s.Lat)
                                    : TekstCeluSygic(s.Lon, s.Lat);
    doc.AddCData(trasa, zadanie);
}

// True means the document may go on, also when no route was written and the destination request
// stays. False stops BuildStagesXML; `blad` gets a reason except for an index out of range.
bool TNW_Commision::AddStageRoute(int i, TOXMLParser &doc, TXMLElement *e, QString *blad) const
{
    Q_UNUSED(doc);
    if (i < 0 || i >= StageCount())
        return false;
    const TNW_CommisionStage &s = *Stages[std::size_t(i)];
    std::vector<TPunktXY> stacje;
    std::int32_t offset = 0, count = 0;
    if (i > 0) {
        const TNW_CommisionStage &p = *Stages[std::size_t(i - 1)];
        // A later stage starts where the previous one ended, so that position is its first
        // station. X is the longitude here, hence Lon before Lat.
        stacje.push_back({double(p.Lon), double(p.Lat)});
        std::int32_t suma = 0;
        for (int j = 0; j < i; ++j)
            suma += std::int32_t(Stages[std::size_t(j)]->Waypoints.size()) + 1;
        // Each stage adds its waypoints and its own position to the stations, and leg n runs from
        // station n to n + 1. With 2, 0 and 1 waypoints there are stations 0 to 5. The third stage
        // has suma = 3 + 1 = 4, so offset 3 and count 2: legs 3 and 4, from station 3 through its
        // waypoint to its position.
        offset = suma - 1;
        count = std::int32_t(s.Waypoints.size()) + 1;
    } else {
        if (!RouteForFirstStage)
            return true;
        // The first stage has no stage before it, so its legs start at its first waypoint: two
        // waypoints give two legs, none gives a count of 0.
        offset = 0;
        count = std::int32_t(s.Waypoints.size());
    }
    stacje.insert(stacje.end(), s.Waypoints.begin(), s.Waypoints.end());
    stacje.push_back({double(s.Lon), double(s.Lat)});

    // the whole path's legs run between consecutive stations of all stages; a leg beyond them
    // means the route was made for other waypoints and would put the stage's route on the
    // wrong stations
    std::int64_t wszystkichStacji = 0;
    for (const auto &e2 : Stages)
        wszystkichStacji += std::int64_t(e2->Waypoints.size()) + 1;
    // All points of the route are tested, not just this stage's. In the example of 2, 0 and 1
    // waypoints there are 6 stations, so legs 0 to 4 pass and 5 is refused.
    for (const TPunktMagnetyczny &p : RoutePoints)
        if (p.Odcinek < 0 || p.Odcinek >= wszystkichStacji - 1) {
            if (blad)
                *blad = QStringLiteral("Etap nr %1 (%2): trasa nie pasuje do punktów zlecenia, "
                                       "wyznacz trasę ponownie")
                                .arg(i + 1)
                                .arg(s.Name);
            return false;
        }

    std::vector<TPunktMagnetyczny> odcinki;
    FindPointsForStage(offset, count, odcinki);
    if (odcinki.empty())
        return true;
    TXMLElement *trasa = e->Dziecko(QStringLiteral("TRASA"));
    std::optional<QString> zadanie;
    // routes are Sygic only for exactly "sygic"
    if (VehicleTemplate.NAV == QLatin1String("sygic")) {
        trasa->UstawAtrybut(QStringLiteral("TYP"), QStringLiteral("sygic"));
        zadanie = TekstTrasySygic(odcinki, stacje);
    } else {
        trasa->UstawAtrybut(QStringLiteral("TYP"), QStringLiteral("ptv"));
        zadanie = TekstTrasyPTV(QStringLiteral("Etap%1").arg(i + 1), odcinki, stacje, Profile());
    }
    if (!zadanie) {
        // leg indexes beyond the stage's stations: the route was made for other waypoints
        if (blad)
            *blad = QStringLiteral("Etap nr %1 (%2): trasa nie pasuje do punktów etapu, "
                                   "wyznacz trasę ponownie")
                            .arg(i + 1)
                            .arg(s.Name);
        return false;
    }
    // The first child is the text AddStageDestination put there. Reusing it keeps a single request
    // in TRASA; adding another would leave the destination and the route side by side.
    TXMLElement *pierwsze = trasa->PierwszeDziecko();
    if (pierwsze)
        pierwsze->UstawTekst(*zadanie);
    else
        doc.AddCData(trasa, *zadanie);
    return true;
}

// Vehicle 12, day folder D and Uid 7 give "12-D-7-ztr". It serves as the file's base name and, for
// PTV, also as the route's name inside the file.
QString TNW_Commision::NavigationRouteName() const
{
    return QStringLiteral("%1-%2-%3-ztr").arg(VehicleId).arg(DayFolder).arg(Uid);
}

std::optional<QString> TNW_Commision::SaveNavigationFile(const QString &folder, QString *blad) const
{
    // The stations must be listed in the same order as AddStageRoute counts them, each stage's
    // waypoints before its position, because the legs in RoutePoints refer to them by index.
    std::vector<TPunktXY> stacje;
    for (const auto &s : Stages) {
        stacje.insert(stacje.end(), s->Waypoints.begin(), s->Waypoints.end());
        stacje.push_back({double(s->Lon), double(s->Lat)});
    }
    const QString nazwa = NavigationRouteName();
    // The same exact comparison as for the stage routes, so any other navigation name, an empty
    // one included, gives a PTV file.
    if (VehicleTemplate.NAV == QLatin1String("sygic")) {
        const QString plik = folder + u'/' + nazwa + QStringLiteral(".sgc");
        if (!ZapiszPlikTrasySygic(plik, RoutePoints, stacje, blad))
            return std::nullopt;
        return plik;
    }
    const QString plik = folder + u'/' + nazwa + QStringLiteral(".bcr");
    if (!ZapiszPlikTrasyPTV(plik, nazwa, RoutePoints, stacje, 0, Profile(), blad))
        return std::nullopt;
    return plik;
}
