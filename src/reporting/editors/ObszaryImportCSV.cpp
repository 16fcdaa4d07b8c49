/*
 * Imports areas from a delimited text file into the areas table. Column numbers and separators
 * come from the settings in U, which can be stored in and read from an option template. An import
 * first reads the whole file into a separate list, placing each area by geocoding its address or
 * from its coordinate columns, and only then adds the list to the working table and saves it.
 * Afterwards the program-wide table is replaced by one read fresh from the folder. Pozycjonowane
 * and Wczytane carry the counts from the reading step to the closing message.
 */
#include "reporting/editors/ObszaryImportCSV.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "maps/CacheGeo.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "platform/UiServices.h"
#include "shell/SzablonyOpcji.h"
#include "tables/TabeleWspolne.h"

#include <QFile>
#include <QLoggingCategory>

#include <cmath>
#include <optional>

using namespace velmo;

namespace {

Q_LOGGING_CATEGORY(lcImportCSV, "velmo.reporting.obszary.csv")

const QString kUwaga = QStringLiteral("Uwaga");

// One line of the file without its end (CR LF or LF), in the program's code page.
QString linia(QByteArray b)
{
    // The LF has to go first, since the CR stands before it; in the other order a CR LF line would
    // keep its CR.
    if (b.endsWith('\n'))
        b.chop(1);
    if (b.endsWith('\r'))
        b.chop(1);
    return fromCp1250(b);
}

// A distance setting in metres, with "," or "." as the decimal mark; nothing when it is no number.
std::optional<double> metry(const QString &tekst)
{
    QString t = tekst.trimmed();
    // "12,5" becomes 12.5. A text with both marks, such as "1.000,5", turns into "1.000.5" and is
    // refused.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

namespace ObszaryImportCSV {

QChar ZnakUstawienia(const QString &tekst)
{
    // Only the first character counts. An empty setting gives ';', which as a separator is the
    // default and as a text mark tells PoleCSV that there is none.
    return tekst.isEmpty() ? QChar(u';') : tekst.at(0);
}

QString BezZnaku(const QString &tekst, QChar znak)
{
    QString t = tekst;
    t.remove(znak);
    return t;
}

QString PoleCSV(QStringView linia, int n, QChar dzielnik, int limit, QChar cudzyslow)
{
    // NumerKolumny gives 0 for a column that is not set, so such a field simply comes out empty.
    if (n <= 0)
        return QString();
    qsizetype poczatek = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype p = linia.indexOf(dzielnik, poczatek);
        if (p < 0)
            return QString(); // beyond the last field
        poczatek = p + 1;
    }
    qsizetype koniec = linia.indexOf(dzielnik, poczatek);
    if (koniec < 0)
        koniec = linia.size();
    QString pole = linia.mid(poczatek, koniec - poczatek).toString();
    if (cudzyslow != u';')
        pole.remove(cudzyslow);
    // The cut comes after the text marks are removed, so they do not use up the limit. A negative
    // limit means no cut.
    if (limit >= 0 && pole.size() > limit)
        pole.truncate(limit);
    return pole;
}

int NumerKolumny(const QString &tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    // Empty, non-numeric, zero and negative settings all become 0, the value PoleCSV treats as no
    // column.
    return ok && n > 0 ? n : 0;
}

} // namespace ObszaryImportCSV

using namespace ObszaryImportCSV;

TObszaryImportCSVLogika::TObszaryImportCSVLogika(const QString &folder)
    : TabelaObszarow(std::make_unique<TOBXML_Obszary>(nullptr, folder))
    , m_folder(folder)
{
    TabelaObszarow->WczytajZProstokatami();
}

TObszaryImportCSVLogika::~TObszaryImportCSVLogika() = default;

void TObszaryImportCSVLogika::PokazPrzyklad()
{
    // Cleared first, so a missing file, or one shorter than the chosen line, leaves an empty
    // sample and not the previous one.
    Przyklad.clear();
    bool ok = false;
    int nr = U.WierszPocz.trimmed().toInt(&ok);
    if (!ok || nr < 1)
        nr = 1;
    QFile f(U.Plik);
    if (U.Plik.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    for (int i = 1; !f.atEnd(); ++i) {
        const QByteArray b = f.readLine();
        if (i == nr) {
            Przyklad = linia(b);
            return;
        }
    }
}

// Gives the total for the progress bar, or -1 when the file cannot be read. Both "a\nb" and
// "a\nb\n" count as 2 and an empty file as 0. The wLinii flag lives outside the block loop because
// a line may run across two blocks.
int TObszaryImportCSVLogika::PoliczWiersze() const
{
    QFile f(U.Plik);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    char bufor[65536];
    bool wLinii = false; // a last line without its end counts too
    for (;;) {
        const qint64 r = f.read(bufor, sizeof bufor);
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        for (qint64 i = 0; i < r; ++i) {
            if (bufor[i] == '\n') {
                ++n;
                wLinii = false;
            } else {
                wLinii = true;
            }
        }
    }
    return n + (wLinii ? 1 : 0);
}

QString TObszaryImportCSVLogika::Proba(const QString &kolumna) const
{
    // Cuts the sample line with the same function and settings as the import, so the preview shows
    // how the columns will be split; only the length limit differs.
    return PoleCSV(Przyklad, NumerKolumny(kolumna), ZnakUstawienia(U.Dzielnik), kLimitProby,
                   ZnakUstawienia(U.Tekst));
}

void TObszaryImportCSVLogika::ProstokatWokolPunktu(TRekObszary &r, double szer, double dl) const
{
    // Metres are turned into kilometres for the shift. The distance goes to both sides of the
    // point, so a Dx of 500 gives an area 1 km wide. The fallback to 0 is not reached in an
    // import, because importuj refuses unreadable sizes.
    const double dx = metry(U.Dx).value_or(0) / 1000;
    const double dy = metry(U.Dy).value_or(0) / 1000;
    const GeoPoint p{szer, dl};
    r.X1 = Robocze::PrzesunDlugosc(p, -dx);
    r.X2 = Robocze::PrzesunDlugosc(p, dx);
    r.Y1 = Robocze::PrzesunSzerokosc(p, -dy);
    r.Y2 = Robocze::PrzesunSzerokosc(p, dy);
}

bool TObszaryImportCSVLogika::Zaimportuj()
{
    return U.Adres ? ImportujAdresy() : ImportujWspolrzedne();
}

bool TObszaryImportCSVLogika::importuj(bool adresy)
{
    // the wait bar handles events at every line: a second press must not start a second import
    if (m_zajety)
        return false;
    if (U.Plik.size() <= 2) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę podać plik"), kUwaga);
        return false;
    }
    // what would stop the import half-way is refused before anything is added
    if (!metry(U.Dx) || !metry(U.Dy)) {
        Robocze::KomunikatOkna(
                0, 0, QStringLiteral("Domyślna wielkość obszaru musi być liczbą metrów"), kUwaga);
        return false;
    }
    // Set only after the checks, whose early returns would otherwise leave it on and block every
    // later import. It is cleared before the closing messages.
    m_zajety = true;
    std::vector<std::unique_ptr<TRekObszary>> nowe;
    const bool wczytano = WczytajObszary(adresy, nowe);
    // The short circuit keeps the table untouched and unsaved when the reading failed.
    const bool zapisano = wczytano && DodajIZapisz(nowe);
    ui().progressHide();
    m_zajety = false;
    if (!wczytano) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można odczytać pliku ") + U.Plik, kUwaga);
        return false;
    }
    if (!zapisano) {
        // the areas stay in the working copy: the next import saves them
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie udało się zapisać tabeli obszarów"),
                               kUwaga);
        return false;
    }
    QString wynik = (adresy ? QStringLiteral("Spozycjonowano ") : QStringLiteral("Zaimportowano: "))
                    + QString::number(Pozycjonowane) + QStringLiteral(" z ")
                    + QString::number(Wczytane);
    if (Pozycjonowane < Wczytane)
        wynik += QStringLiteral("\nProszę sprawdzić niespozycjonowane obszary w bazie.");
    Robocze::KomunikatOkna(0, 0, wynik, QStringLiteral("Operacja zakończona"));
    return true;
}

bool TObszaryImportCSVLogika::WczytajObszary(bool adresy,
                                             std::vector<std::unique_ptr<TRekObszary>> &nowe)
{
    Pozycjonowane = Wczytane = 0;
    const int liczba = PoliczWiersze();
    QFile f(U.Plik);
    if (liczba < 0 || !f.open(QIODevice::ReadOnly)) {
        qCWarning(lcImportCSV) << "cannot read" << U.Plik << f.errorString();
        return false;
    }
    ui().progressShow(QStringLiteral("Trwa operacja"), liczba);
    std::unique_ptr<TOMapaWektorowa> mapa;
    // A geocoder supplied from outside takes precedence. Otherwise a vector map is created for
    // this import only, and just when addresses are to be geocoded. The lambda holds a bare
    // pointer to it, so mapa has to stay alive until the loop ends.
    Geokoder geokoduj = Geokoduj;
    if (adresy && !geokoduj) {
        mapa = std::make_unique<TOMapaWektorowa>();
        geokoduj = [m = mapa.get()](const TRekAdresPozycji &a, double &szer, double &dl) {
            return m->GeokodujAdres(a, szer, dl);
        };
    }

    const QChar dz = ZnakUstawienia(U.Dzielnik);
    const QChar cz = ZnakUstawienia(U.Tekst);
    const int kNazwa = NumerKolumny(U.Nazwa), kKod = NumerKolumny(U.Kod),
              kMiasto = NumerKolumny(U.Miasto), kUlica = NumerKolumny(U.Ulica),
              kNr = NumerKolumny(U.NrDomu), kOpis1 = NumerKolumny(U.Opis1),
              kOpis2 = NumerKolumny(U.Opis2), kLon = NumerKolumny(U.Lon),
              kLat = NumerKolumny(U.Lat);
    int kKat[3];
    for (int i = 0; i < 3; ++i)
        kKat[i] = NumerKolumny(U.Kat[i]);
    bool ok = false;
    int start = U.WierszPocz.trimmed().toInt(&ok);
    // A start line that is not a number means 1. With 5 the loop below skips four lines, and with
    // 0 or less it skips none.
    if (!ok)
        start = 1;

    // the new areas wait here until the file has been read to its end, so that a read failure
    // half-way adds nothing
    std::int32_t id = TabelaObszarow->NajwiekszeId() + 1;
    for (int i = 1; i < start && !f.atEnd(); ++i)
        f.readLine();
    while (!f.atEnd()) {
        const QByteArray bajty = f.readLine();
        // A blank line still carries its line end, so an empty result together with an error state
        // means a failed read and not an empty line.
        if (bajty.isEmpty() && f.error() != QFileDevice::NoError) {
            qCWarning(lcImportCSV) << "read failed" << U.Plik << f.errorString();
            nowe.clear();
            return false;
        }
        const QString l = linia(bajty);
        // Counted before the name is checked, so a line skipped for its empty name still belongs
        // to the total in the closing message.
        ++Wczytane;
        ui().progressStep(1);

        TRekAdresPozycji a;
        a.Kraj = QStringLiteral("Polska");
        a.Miasto = PoleCSV(l, kMiasto, dz, 100, cz).left(TRekAdresPozycji::kMiasto);
        a.KodPocztowy = PoleCSV(l, kKod, dz, 100, cz).left(TRekAdresPozycji::kKodPocztowy);
        a.Ulica = PoleCSV(l, kUlica, dz, 100, cz).left(TRekAdresPozycji::kUlica);
        a.NumerDomu = PoleCSV(l, kNr, dz, 100, cz).left(TRekAdresPozycji::kNumerDomu);

        const QString nazwa = PoleCSV(l, kNazwa, dz, 40, cz);
        if (nazwa.isEmpty())
            continue;
        auto r = std::make_unique<TRekObszary>();
        TabelaObszarow->InicjujRekord(*r);
        // Numbers go on from the largest id in the working table; skipped lines use none, so the
        // new ids have no gaps.
        r->ID = id++;
        r->NZ = nazwa;
        r->KN = PoleCSV(l, kOpis1, dz, 40, cz);
        r->OP = PoleCSV(l, kOpis2, dz, 255, cz);
        // Filled in both modes from the address columns, so an import by coordinates keeps the
        // address text too.
        r->AD = QString(a.Miasto + u' ' + a.Ulica + u' ' + a.NumerDomu).left(40);
        QString *kat[3] = {&r->K1, &r->K2, &r->K3};
        // Each of the three categories is either one fixed text for all areas or a column of the
        // file, both cut to 40 characters.
        for (int k = 0; k < 3; ++k)
            *kat[k] = U.KatStala[k] ? U.KatTekst[k].left(40) : PoleCSV(l, kKat[k], dz, 40, cz);
        r->IK = U.Symbol;

        double szer = 0, dl = 0;
        bool jest = false;
        if (adresy) {
            // A result of 0 means the address was found. A zero latitude or longitude still counts
            // as not placed, the same rule as for coordinates below.
            jest = geokoduj(a, szer, dl) == 0 && szer != 0 && dl != 0;
        } else {
            // An unreadable or missing coordinate becomes 0, which the test below takes as no
            // position.
            szer = Robocze::TekstNaLiczbeDef(toCp1250(PoleCSV(l, kLat, dz, 40, cz)), 0);
            dl = Robocze::TekstNaLiczbeDef(toCp1250(PoleCSV(l, kLon, dz, 40, cz)), 0);
            jest = szer != 0 && dl != 0;
        }
        if (jest) {
            ProstokatWokolPunktu(*r, szer, dl);
            ++Pozycjonowane;
        } else {
            // An area without a position is still imported, with an empty rectangle and a marked
            // name. The two signs and 38 characters of the name keep it within 40.
            r->X1 = r->Y1 = r->X2 = r->Y2 = 0;
            r->NZ = QStringLiteral("!!") + nazwa.left(38);
        }
        nowe.push_back(std::move(r));
    }
    return true;
}

bool TObszaryImportCSVLogika::DodajIZapisz(std::vector<std::unique_ptr<TRekObszary>> &nowe)
{
    for (auto &r : nowe)
        TabelaObszarow->Dodaj(std::move(r));
    // The pointers were moved into the table, so only empty ones are left to drop.
    nowe.clear();
    TabelaObszarow->Sortuj();
    const bool zapisano = TabelaObszarow->ZapiszZUnikalnymiNazwami();
    if (!zapisano)
        qCWarning(lcImportCSV) << "the areas table was not written";
    // The program-wide table gets its own copy read from the folder, not the working one, so later
    // edits of the working copy do not show through. It is reloaded even after a failed save and
    // then holds what the folder has.
    auto wspolna = std::make_shared<TOBXML_Obszary>(nullptr, m_folder);
    wspolna->WczytajZProstokatami();
    glowny::TabelaObszarow = std::move(wspolna);
    // The area editor may not exist. When it does, the new time tells it that the areas have
    // changed.
    if (OEdycjaObszarow)
        OEdycjaObszarow->CzasZmianyObszarow = now();
    return zapisano;
}

bool TObszaryImportCSVLogika::UsunWszystkie()
{
    if (!Robocze::Potwierdz())
        return false;
    // Empties the working copy; no save is asked for here. The result is true only when the user
    // confirmed.
    TabelaObszarow->UsunWszystkie();
    return true;
}

void TObszaryImportCSVLogika::ZapiszDoSzablonu(OptionTemplates &s) const
{
    // The keys must match those in CzytajZSzablonu letter for letter, including the unusual
    // "epKAt1" to "epKAt3"; a key changed on one side only would lose its setting.
    s.UstawLogiczna(QStringLiteral("cbAdres"), U.Adres);
    s.UstawLogiczna(QStringLiteral("cbGPS"), U.GPS);
    s.UstawTekst(QStringLiteral("eDzielnik"), U.Dzielnik);
    s.UstawTekst(QStringLiteral("eTekst"), U.Tekst);
    s.UstawTekst(QStringLiteral("epNazwa"), U.Nazwa);
    s.UstawTekst(QStringLiteral("epKod"), U.Kod);
    s.UstawTekst(QStringLiteral("epMiasto"), U.Miasto);
    s.UstawTekst(QStringLiteral("epUlica"), U.Ulica);
    s.UstawTekst(QStringLiteral("epNrDomu"), U.NrDomu);
    s.UstawTekst(QStringLiteral("epOpis1"), U.Opis1);
    s.UstawTekst(QStringLiteral("epOpis2"), U.Opis2);
    s.UstawTekst(QStringLiteral("epKAt1"), U.Kat[0]);
    s.UstawTekst(QStringLiteral("epKAt2"), U.Kat[1]);
    s.UstawTekst(QStringLiteral("epKAt3"), U.Kat[2]);
    s.UstawTekst(QStringLiteral("edx"), U.Dx);
    s.UstawTekst(QStringLiteral("edy"), U.Dy);
}

void TObszaryImportCSVLogika::CzytajZSzablonu(const OptionTemplates &s)
{
    // The texts are taken over unchecked. Column numbers and sizes are parsed only when used, so
    // an unusable number from a template shows up as an empty field or as the size message in
    // importuj.
    U.Adres = s.PobierzLogiczna(QStringLiteral("cbAdres"));
    U.GPS = s.PobierzLogiczna(QStringLiteral("cbGPS"));
    U.Dzielnik = s.PobierzTekst(QStringLiteral("eDzielnik"));
    U.Tekst = s.PobierzTekst(QStringLiteral("eTekst"));
    U.Nazwa = s.PobierzTekst(QStringLiteral("epNazwa"));
    U.Kod = s.PobierzTekst(QStringLiteral("epKod"));
    U.Miasto = s.PobierzTekst(QStringLiteral("epMiasto"));
    U.Ulica = s.PobierzTekst(QStringLiteral("epUlica"));
    U.NrDomu = s.PobierzTekst(QStringLiteral("epNrDomu"));
    U.Opis1 = s.PobierzTekst(QStringLiteral("epOpis1"));
    U.Opis2 = s.PobierzTekst(QStringLiteral("epOpis2"));
    U.Kat[0] = s.PobierzTekst(QStringLiteral("epKAt1"));
    U.Kat[1] = s.PobierzTekst(QStringLiteral("epKAt2"));
    U.Kat[2] = s.PobierzTekst(QStringLiteral("epKAt3"));
    U.Dx = s.PobierzTekst(QStringLiteral("edx"));
    U.Dy = s.PobierzTekst(QStringLiteral("edy"));
}
