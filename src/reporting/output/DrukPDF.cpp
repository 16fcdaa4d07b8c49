#include "reporting/output/DrukPDF.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/GridExport.h"

#include <QPainter>

#include <algorithm>

using namespace velmo;

TODrukPDF *ODrukPDF = nullptr;

namespace {

constexpr QSize kA4Pionowo{595, 842};

const QString kTytulDialogu = QStringLiteral("Podaj nazwę pliku");
const QString kBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kTytulBleduZapisu = QStringLiteral("Błąd zapisu pliku");

// The settings of the PDF exports, from the advanced options (their defaults before the global
// state exists).
struct Ustawienia
{
    int marginesPoz = 4;   // % of the page height: top and bottom
    int marginesPion = 10; // % of the page width: left and right
};

Ustawienia ustawienia()
{
    Ustawienia u;
    if (oglowny) {
        u.marginesPoz = oglowny->OpcjeZaaw.MarginesPoz();
        u.marginesPion = oglowny->OpcjeZaaw.MarginesPion();
    }
    return u;
}

QString bezKresek(const QString &t)
{
    if (!t.contains(u'|') && !t.contains(u'\r') && !t.contains(u'\n'))
        return t;
    QString out = t;
    out.remove(u'|');
    // a text is drawn on one line: its line breaks show as blanks
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// The line of the text with the most characters (the first of equally long ones).
QString najdluzszaLinia(const QString &t)
{
    if (!t.contains(u'\r') && !t.contains(u'\n'))
        return t;
    QString norm = t;
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    norm.replace(u'\r', u'\n');
    const QStringList linie = norm.split(u'\n');
    qsizetype best = 0;
    for (qsizetype i = 1; i < linie.size(); ++i)
        if (linie[i].size() > linie[best].size())
            best = i;
    return linie[best];
}

// One pen for lines and texts: a table of black texts then changes no pen from cell to cell. The
// miter join keeps the PDF's rectangles plain rectangles.
QPen pioro(TColor kolor)
{
    return QPen(toQColor(kolor), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The unattended mode's file, else the one the user names.
QString nazwaPliku(const QString &filtr, const QString &rozszerzenie)
{
    if (oglowny && !oglowny->PlikEksportuAuto.isEmpty())
        return oglowny->PlikEksportuAuto;
    return ui().chooseSaveFile(kTytulDialogu, filtr, rozszerzenie);
}

// The last column of the group that starts at `pierwsza`: as many columns as fit `miejsce`, at
// least one; `szerokosc` gets the group's width.
int ostatniaKolumnaGrupy(const std::vector<int> &szer, int pierwsza, int miejsce,
                         long long &szerokosc)
{
    const int kolumn = static_cast<int>(szer.size());
    int ostatnia = pierwsza;
    szerokosc = kolumn > 0 ? szer[static_cast<size_t>(pierwsza)] : 0;
    while (ostatnia + 1 < kolumn
           && szerokosc + szer[static_cast<size_t>(ostatnia + 1)] <= miejsce) {
        ++ostatnia;
        szerokosc += szer[static_cast<size_t>(ostatnia)];
    }
    return ostatnia;
}

QImage wczytajLogo(const QString &nazwa)
{
    QImage img;
    // a missing or unreadable logo is simply not drawn
    img.load(programPath(QStringLiteral("gfx/logo/") + nazwa));
    return img;
}

} // namespace

// --- creation ------------------------------------------------------------------------------------

TDrukPDFRdzen::TDrukPDFRdzen(bool wariantNW, QObject *parent)
    : QObject(parent)
    , m_nw(wariantNW)
    , m_logoLewe(wczytajLogo(QStringLiteral("Marven.jpg")))
    , m_logoPrawe(wczytajLogo(QStringLiteral("Velmo7.jpg")))
    , m_dostawca(CzytajDaneDostawcy())
{}

TDrukPDFRdzen::~TDrukPDFRdzen() = default;

TODrukPDF::TODrukPDF(QObject *parent)
    : TDrukPDFRdzen(false, parent)
{
    setObjectName(QStringLiteral("TODrukPDF"));
}

TODrukPDF::~TODrukPDF()
{
    if (ODrukPDF == this)
        ODrukPDF = nullptr;
}

// --- the document and its pages ------------------------------------------------------------------

bool TDrukPDFRdzen::OtworzPlik(const QString &plik)
{
    QString blad;
    auto s = openPdfFile(plik, &blad);
    if (!s) {
        m_blad = blad;
        return false;
    }
    return OtworzNaPowierzchni(std::move(s));
}

bool TDrukPDFRdzen::OtworzNaPowierzchni(std::unique_ptr<PdfSurface> powierzchnia)
{
    if (!powierzchnia)
        return false;
    m_powierzchnia = std::move(powierzchnia);
    m_dokument = false;
    m_czcionka = QStringLiteral("Arial");
    m_czcionki.clear();
    m_czcionkaMalarza = -1;
    m_rozmiarStron = kA4Pionowo;
    m_strona = kA4Pionowo;
    m_plotno = PdfSurface::units(kA4Pionowo);
    m_rysowanieZaczete = false;
    return true;
}

void TDrukPDFRdzen::ustawStrony(QSize punkty)
{
    if (!m_powierzchnia)
        return;
    m_rozmiarStron = punkty;
    m_strona = punkty;
    m_plotno = PdfSurface::units(punkty);
    m_rysowanieZaczete = false;
    m_czcionkaMalarza = -1;
    m_powierzchnia->begin(punkty);
    m_dokument = true;
}

void TDrukPDFRdzen::UstawStronePionowa(int procent)
{
    ustawStronyA4(kA4Pionowo, procent);
}

void TDrukPDFRdzen::UstawStronePozioma(int procent)
{
    ustawStronyA4(kA4Pionowo.transposed(), procent);
}

void TDrukPDFRdzen::ustawStronyA4(QSize a4, int procent)
{
    m_minimum = a4;
    ustawStrony({procent * a4.width() / 100, procent * a4.height() / 100});
    if (m_nw) {
        DopasujStroneDoTabeli();
        DopasujStroneDoTabeli();
    }
}

void TDrukPDFRdzen::UstawStronePionowaSzer(int szerokosc)
{
    const QSize s{szerokosc, static_cast<int>(roundHalfEvenToInt64(szerokosc * 1.41))};
    m_rozmiarStron = s;
    zmienRozmiarBiezacej(s);
}

void TDrukPDFRdzen::zmienRozmiarBiezacej(QSize punkty)
{
    if (!gotowy() || punkty == m_strona)
        return;
    // a page already drawn on keeps its size; the new one then applies to the pages after it
    if (m_rysowanieZaczete)
        return;
    m_strona = punkty;
    m_powierzchnia->resizePage(punkty);
}

void TDrukPDFRdzen::NowaStrona()
{
    if (!gotowy())
        return;
    nowaStronaWewn();
}

void TDrukPDFRdzen::nowaStronaWewn()
{
    m_powierzchnia->newPage(m_rozmiarStron);
    m_strona = m_rozmiarStron;
    m_plotno = PdfSurface::units(m_rozmiarStron);
    m_rysowanieZaczete = false;
    m_czcionkaMalarza = -1;
}

void TDrukPDFRdzen::zacznijRysowanie()
{
    // the surface of a page takes the page's size when drawing on it begins
    if (!m_rysowanieZaczete) {
        m_plotno = PdfSurface::units(m_strona);
        m_rysowanieZaczete = true;
    }
}

QPainter *TDrukPDFRdzen::malarz()
{
    zacznijRysowanie();
    return m_powierzchnia->painter();
}

bool TDrukPDFRdzen::ZapiszIZamknij()
{
    if (!m_powierzchnia)
        return false;
    QString blad;
    const bool ok = m_powierzchnia->finish(&blad);
    m_powierzchnia.reset();
    m_dokument = false;
    if (!ok)
        m_blad = blad;
    return ok;
}

int TDrukPDFRdzen::MarginesGorny() const
{
    return ustawienia().marginesPoz * H() / 100;
}

int TDrukPDFRdzen::MarginesLewy() const
{
    return ustawienia().marginesPion * W() / 100;
}

// --- primitives ----------------------------------------------------------------------------------

const QFontMetrics &TDrukPDFRdzen::metryka(int rozmiar, bool pogrubiona)
{
    const int key = rozmiar * 2 + (pogrubiona ? 1 : 0);
    auto it = m_czcionki.find(key);
    if (it == m_czcionki.end()) {
        QFont f(m_czcionka);
        f.setPointSize(std::max(1, rozmiar));
        f.setBold(pogrubiona);
        f.setStyleStrategy(QFont::PreferDefault);
        QPaintDevice *dev = m_powierzchnia ? m_powierzchnia->device() : nullptr;
        QFontMetrics m = dev ? QFontMetrics(f, dev) : QFontMetrics(f);
        it = m_czcionki.emplace(key, Czcionka{f, m}).first;
    }
    return it->second.metryka;
}

void TDrukPDFRdzen::czcionka(int rozmiar, bool pogrubiona)
{
    const int key = rozmiar * 2 + (pogrubiona ? 1 : 0);
    metryka(rozmiar, pogrubiona);
    if (key == m_czcionkaMalarza)
        return;
    if (QPainter *p = malarz()) {
        p->setFont(m_czcionki.at(key).font);
        m_czcionkaMalarza = key;
    }
}

int TDrukPDFRdzen::szerokoscTekstu(const QString &t, int rozmiar, bool pogrubiona)
{
    metryka(rozmiar, pogrubiona);
    Czcionka &cz = m_czcionki.at(rozmiar * 2 + (pogrubiona ? 1 : 0));
    auto it = cz.szerokosci.constFind(t);
    if (it != cz.szerokosci.constEnd())
        return *it;
    if (cz.szerokosci.size() > 20000)
        cz.szerokosci.clear(); // a bound on the memory of a table of all different texts
    const int w = cz.metryka.horizontalAdvance(t);
    cz.szerokosci.insert(t, w);
    return w;
}

int TDrukPDFRdzen::wysokoscTekstu(int rozmiar, bool pogrubiona)
{
    // a line's height whatever its letters, so an empty text is as high as "Tg"
    return metryka(rozmiar, pogrubiona).height();
}

void TDrukPDFRdzen::tekst(int x, int y, const QString &t, TColor kolor)
{
    QPainter *p = malarz();
    if (!p || t.isEmpty())
        return;
    p->setPen(pioro(kolor));
    const int key = m_czcionkaMalarza;
    const int ascent = key >= 0 ? m_czcionki.at(key).metryka.ascent() : 0;
    // (x, y) is the top-left corner of the text
    p->drawText(QPointF(x, y + ascent), t);
}

void TDrukPDFRdzen::prostokat(int x, int y, int w, int h, const TColor *wypelnienie)
{
    QPainter *p = malarz();
    if (!p)
        return;
    p->setPen(pioro(kKolorCzarny));
    if (wypelnienie)
        p->setBrush(toQColor(*wypelnienie));
    else
        p->setBrush(Qt::NoBrush);
    // the rectangle of (x, y, w, h) covers (x + 1, y + 1) to (x + w + 1, y + h + 1)
    p->drawRect(QRect(x + 1, y + 1, w, h));
}

void TDrukPDFRdzen::linia(int x1, int y1, int x2, int y2)
{
    QPainter *p = malarz();
    if (!p)
        return;
    p->setPen(pioro(kKolorCzarny));
    p->drawLine(x1, y1, x2, y2);
}

void TDrukPDFRdzen::RysujObraz(const QImage &obraz, int x, double skala, int y)
{
    if (!gotowy() || obraz.isNull())
        return;
    zacznijRysowanie();
    const int w = roundHalfEvenToInt(skala * obraz.width());
    const int h = roundHalfEvenToInt(skala * obraz.height());
    const int lewa = x >= 0 ? x : W() - w - (-x);
    if (QPainter *p = malarz())
        p->drawImage(QRect(lewa, y, w, h), obraz);
}

void TDrukPDFRdzen::logaNaGorze()
{
    const int mt = MarginesGorny();
    const int ml = MarginesLewy();
    RysujObraz(m_logoLewe, ml, 0.5, mt);
    RysujObraz(m_logoPrawe, -ml, 0.5, mt);
}

void TDrukPDFRdzen::gornaStrony()
{
    zacznijRysowanie();
    logaNaGorze();
    const int mt = MarginesGorny();
    const int ml = MarginesLewy();
    linia(ml, mt + 20, W() - ml, mt + 20);
}

void TDrukPDFRdzen::StopkaStrony(int numer, int ml, int mt)
{
    if (!gotowy() || numer == 0)
        return;
    zacznijRysowanie(); // the page's size, and so H(), is taken when drawing begins
    stopkaZNumerem(u'-' + QString::number(numer) + u'-', ml, mt, H() - mt - 5);
}

int TDrukPDFRdzen::GoraStopki()
{
    zacznijRysowanie();
    const int mt = MarginesGorny();
    // the web address stands 10 units above the number; the operation report's pages carry the
    // number only
    return m_nw ? H() - mt + 5 : H() - mt - 5;
}

int TDrukPDFRdzen::GoraStopkiZaaw()
{
    zacznijRysowanie();
    return H() - MarginesGorny() + 5;
}

void TDrukPDFRdzen::stopka(int numer)
{
    StopkaStrony(numer, MarginesLewy(), MarginesGorny());
}

void TDrukPDFRdzen::stopkaZaaw(int grupa, int strona)
{
    zacznijRysowanie();
    const int mt = MarginesGorny();
    // the rich table's address stands on the line of the number
    stopkaZNumerem(u'-' + QString::number(grupa) + u'-' + QString::number(strona) + u'-',
                   MarginesLewy(), mt, H() - mt + 5);
}

void TDrukPDFRdzen::stopkaZNumerem(const QString &nr, int ml, int mt, int yAdresu)
{
    zacznijRysowanie();
    czcionka(6, false);
    const int wNr = szerokoscTekstu(nr, 6);
    tekst((W() - wNr) / 2, H() - mt + 5, nr);
    if (m_nw)
        return; // the operation report's pages carry the number only
    const QString adres = u'[' + m_dostawca.Www + u']';
    tekst(W() - wNr - szerokoscTekstu(adres, 6) - ml - 5, yAdresu, adres);
}

// --- title page and page header ------------------------------------------------------------------

void TDrukPDFRdzen::listownik()
{
    const int mt = MarginesGorny();
    const int ml = MarginesLewy();
    const int L = 12;
    const int r1 = H() - mt - 2 * L, r2 = H() - mt - L, r3 = H() - mt;
    czcionka(10, false);
    prostokat(ml, r1, 8, 8, nullptr);
    prostokat(ml, r3, 8, 8, nullptr);
    const TColor szary = kolorRGB(120, 120, 120);
    for (int r : {r1, r2, r3})
        prostokat(W() - ml - 10, r, 8, 8, &szary);
    tekst(ml + 15, r1 + 10, m_dostawca.Firma);
    tekst(ml + 15, r2 + 10, m_dostawca.Ulica);
    tekst(ml + 15, r3 + 10, m_dostawca.KodMiasto);
    auto doPrawej = [&](const QString &t) {
        return W() - szerokoscTekstu(t, 10) - ml - 20;
    };
    tekst(doPrawej(m_dostawca.Telefon), r1 + 10, m_dostawca.Telefon);
    tekst(doPrawej(m_dostawca.Faks), r2 + 10, m_dostawca.Faks);
    // the e-mail and web line goes below the fax line, in the row pattern of the others, so that
    // it does not run over the telephone and fax lines
    tekst(doPrawej(m_dostawca.Email), r3 + 10, m_dostawca.Email);
    tekst((W() - szerokoscTekstu(m_dostawca.Www, 10)) / 2, r3 + 10, m_dostawca.Www);
}

void TDrukPDFRdzen::StronaTytulowa(const QStringList &linie)
{
    if (!gotowy())
        return;
    naglowek(linie, true);
    if (!m_nw)
        listownik();
    nowaStronaWewn();
}

int TDrukPDFRdzen::NaglowekStrony(const QStringList &linie)
{
    if (!gotowy())
        return -1;
    const int y = naglowek(linie, false);
    zmienRozmiarBiezacej(m_rozmiarStron);
    return y;
}

int TDrukPDFRdzen::naglowek(const QStringList &linie, bool tytulowa)
{
    zacznijRysowanie();
    // the head is always in Arial, whatever the table's font
    const QString zachowana = m_czcionka;
    m_czcionka = QStringLiteral("Arial");
    const int mt = MarginesGorny();
    const int ml = MarginesLewy();
    logaNaGorze();

    czcionka(12, false);
    // the title page names who made it; a page head has only the date, higher up
    const int yDaty = tytulowa ? mt + 50 : mt + 38;
    if (tytulowa)
        tekst(ml, yDaty, QStringLiteral("Wygenerowany przez:   ") + glowny::NazwaWPDF.left(38));
    const QString data = fromCp1250(Robocze::DataTekst(today()));
    tekst(W() - szerokoscTekstu(data, 12) - ml, yDaty, data);

    czcionka(12, true);
    int y = mt + 68;
    for (const QString &l : linie) {
        tekst(ml, y + 2, l);
        y += wysokoscTekstu(12, true);
    }
    linia(ml, y + 2, W() - ml, y + 2);

    m_czcionka = zachowana;
    czcionka(10, false);
    return y;
}

// --- tables --------------------------------------------------------------------------------------

TKomorkaDruku TDrukPDFRdzen::komorka(int kolumna, int wiersz)
{
    TKomorkaDruku k;
    if (Komorka) {
        ++m_wywolania;
        Komorka(kolumna, wiersz, k);
    }
    return k;
}

std::vector<QString> TDrukPDFRdzen::zawin(const QString &t, int rozmiar, int szerokosc)
{
    std::vector<QString> linie;
    const QString s = t.trimmed();
    if (s.isEmpty())
        return linie;
    const QStringList slowa = s.split(u' '); // two blanks give an empty word
    QString linia = slowa.front();
    for (qsizetype i = 1; i < slowa.size(); ++i) {
        const QString razem = linia + u' ' + slowa[i];
        if (szerokoscTekstu(razem, rozmiar) <= szerokosc) {
            linia = razem;
        } else {
            linie.push_back(linia);
            linia = slowa[i];
        }
    }
    linie.push_back(linia);
    return linie;
}

void TDrukPDFRdzen::DrukujTabele(int &y, bool numerowana)
{
    drukujTabeleWewn(y, numerowana, 0);
}

void TDrukPDFRdzen::DrukujTabeleZawijana(int &y, bool numerowana, int maksSzerokosc)
{
    drukujTabeleWewn(y, numerowana, std::max(1, maksSzerokosc));
}

bool TDrukPDFRdzen::zacznijTabele(int &y, UkladTabeli &u)
{
    if (!gotowy())
        return false;
    zacznijRysowanie(); // the margins follow the page's size, taken when drawing begins
    u.mt = MarginesGorny();
    u.ml = MarginesLewy();
    if (y == -1)
        y = u.mt;
    u.kolumn = std::max(0, LiczbaKolumn);
    u.wierszy = std::max(0, OstatniWiersz + 1);
    return true;
}

void TDrukPDFRdzen::drukujTabeleWewn(int &y, bool numerowana, int zawijanie)
{
    UkladTabeli u;
    if (!zacznijTabele(y, u))
        return;
    const int mt = u.mt, ml = u.ml, kolumn = u.kolumn, wierszy = u.wierszy;

    // one pass over the cells measures both the column widths and the row heights
    std::vector<int> szer(static_cast<size_t>(kolumn), 0);
    std::vector<int> wys(static_cast<size_t>(wierszy), 0);
    for (int r = 0; r < wierszy; ++r) {
        int maks = 0;
        for (int c = 0; c < kolumn; ++c) {
            const TKomorkaDruku k = komorka(c, r);
            const QString mierzony = m_nw ? bezKresek(k.Tekst) : najdluzszaLinia(k.Tekst);
            int &s = szer[static_cast<size_t>(c)];
            s = std::max(s, szerokoscTekstu(mierzony, k.Rozmiar));
            if (zawijanie > 0) {
                const int n = static_cast<int>(zawin(k.Tekst, k.Rozmiar, zawijanie).size());
                maks = std::max(maks, n * wysokoscTekstu(k.Rozmiar));
            } else if (!k.Tekst.isEmpty()) {
                maks = std::max(maks, wysokoscTekstu(k.Rozmiar));
            }
        }
        if (maks == 8)
            maks = 9;
        wys[static_cast<size_t>(r)] = maks + 2;
    }
    for (int &s : szer)
        s = (zawijanie > 0 ? std::min(s, zawijanie) : s) + 10;
    long long sumaWys = 0;
    for (int h : wys)
        sumaWys += h;

    int p = 0;
    int pierwsza = 0;
    for (;;) {
        // the column group: as many columns as fit the width between the margins
        long long szerGrupy = 0;
        const int ostatnia = ostatniaKolumnaGrupy(szer, pierwsza, W() - 2 * ml, szerGrupy);
        if (y == mt) {
            gornaStrony();
            ++p;
            y += 40;
        } else if (numerowana && p == 0) {
            p = 1;
        }
        y += 20;
        int poczatekStrony = y;
        for (int r = 0; kolumn > 0 && r < wierszy; ++r) {
            int x = ml;
            const int h = wys[static_cast<size_t>(r)];
            // a row that would reach the footer goes to the next page; only a row taller than a
            // whole page stands on one of its own however far down it reaches
            if (y > poczatekStrony && y + h + 1 >= GoraStopki()) {
                stopka(p);
                nowaStronaWewn();
                y = mt;
                gornaStrony();
                ++p;
                y += 60;
                poczatekStrony = y;
            }
            for (int c = pierwsza; c <= ostatnia; ++c) {
                TKomorkaDruku k = komorka(c, r);
                if (Monochromatycznie) {
                    k.Tlo = r == 0 ? kKolorCzarny : kKolorBialy;
                    k.Kolor = r == 0 ? kKolorBialy : kKolorCzarny;
                }
                const int w = szer[static_cast<size_t>(c)];
                prostokat(x, y, w, h, &k.Tlo);
                czcionka(k.Rozmiar, false);
                if (zawijanie > 0) {
                    // wrapped within the column's text width, which is the width the row's
                    // height was measured at (or the widest text when that is narrower)
                    int ly = y;
                    const int lh = wysokoscTekstu(k.Rozmiar);
                    for (const QString &l : zawin(k.Tekst, k.Rozmiar, w - 10)) {
                        tekst(x + 2, ly, l, k.Kolor);
                        ly += lh;
                    }
                } else {
                    tekst(x + 2, y, bezKresek(k.Tekst), k.Kolor);
                }
                x += w;
            }
            y += h;
        }
        pierwsza = ostatnia + 1;
        if (pierwsza >= kolumn)
            break;
        if (sumaWys < y - mt)
            continue; // the next group fits below on this page
        stopka(p);
        nowaStronaWewn();
        y = mt;
    }
    stopka(p);
}

void TDrukPDFRdzen::DrukujTabeleZaawansowana(int &y)
{
    UkladTabeli u;
    if (!zacznijTabele(y, u))
        return;
    const int mt = u.mt, ml = u.ml, kolumn = u.kolumn, wierszy = u.wierszy;
    auto zapytaj = [this](int c, int r) {
        TRekDrukZaawWysw k;
        if (KomorkaZaawansowana) {
            ++m_wywolania;
            KomorkaZaawansowana(c, r, k);
        }
        k.LiczbaTekstow = std::clamp(k.LiczbaTekstow, 0, 3);
        k.LiczbaPaskow = std::clamp(k.LiczbaPaskow, 0, 5);
        return k;
    };

    std::vector<int> szer(static_cast<size_t>(kolumn), 0);
    std::vector<int> wys(static_cast<size_t>(wierszy), 0);
    for (int r = 0; r < wierszy; ++r) {
        int maks = 0;
        for (int c = 0; c < kolumn; ++c) {
            const TRekDrukZaawWysw k = zapytaj(c, r);
            int &s = szer[static_cast<size_t>(c)];
            s = std::max(s, static_cast<int>(k.SzerokoscKolumny));
            int suma = 0;
            for (const auto &t : k.Teksty)
                if (!t.Tekst.isEmpty())
                    suma += wysokoscTekstu(t.Rozmiar);
            maks = std::max(maks, suma == 0 ? static_cast<int>(k.WysokoscPusta) : suma);
        }
        wys[static_cast<size_t>(r)] = maks;
    }

    int g = 1;
    int pierwsza = 0;
    for (;;) {
        long long szerGrupy = 0;
        const int ostatnia = ostatniaKolumnaGrupy(szer, pierwsza, W() - 2 * ml, szerGrupy);
        int p = 1;
        int poczatekStrony = y;
        for (int r = 0; kolumn > 0 && r < wierszy; ++r) {
            // every group is centred on the page
            int x0 = static_cast<int>((W() - szerGrupy) / 2);
            const int h = wys[static_cast<size_t>(r)];
            // as in the plain table: the row goes to the next page rather than under the footer
            if (y > poczatekStrony && y + h + 1 >= GoraStopkiZaaw()) {
                stopkaZaaw(g, p);
                ++p;
                nowaStronaWewn();
                y = mt;
                poczatekStrony = y;
            }
            for (int c = pierwsza; c <= ostatnia; ++c) {
                const TRekDrukZaawWysw k = zapytaj(c, r);
                const int w = szer[static_cast<size_t>(c)];
                prostokat(x0, y, w, h, &k.Tlo);
                for (int b = 0; b < k.LiczbaPaskow; ++b) {
                    const auto &pasek = k.Paski[static_cast<size_t>(b)];
                    const int bw = pasek.Prawa - pasek.Lewa - 2;
                    const int bh = pasek.Dol - pasek.Gora - 2;
                    if (QPainter *pt = malarz()) {
                        pt->setPen(pioro(kKolorCzarny));
                        pt->setBrush(toQColor(pasek.Kolor));
                        // the bar stands on the cell's bottom edge
                        pt->drawRect(QRect(x0 + pasek.Lewa + 1, y + h - bh - 1, bw, bh));
                    }
                }
                for (int t = 0; t < k.LiczbaTekstow; ++t) {
                    const auto &tx = k.Teksty[static_cast<size_t>(t)];
                    if (tx.Tekst.isEmpty())
                        continue;
                    czcionka(tx.Rozmiar, false);
                    if (tx.X == -10)
                        tekst(x0 + 2, y - 2, tx.Tekst, tx.Kolor);
                    else
                        tekst(x0 + tx.X, y + tx.Y - 2, tx.Tekst, tx.Kolor);
                }
                x0 += w;
            }
            y += h;
        }
        pierwsza = ostatnia + 1;
        if (pierwsza >= kolumn) {
            stopkaZaaw(g, p);
            break;
        }
        // every group starts on a page of its own
        stopkaZaaw(g, p);
        ++g;
        nowaStronaWewn();
        y = mt;
    }
}

std::vector<int> TDrukPDFRdzen::szerokosciCalychTekstow()
{
    const int kolumn = std::max(0, LiczbaKolumn);
    std::vector<int> szer(static_cast<size_t>(kolumn), 0);
    for (int r = 0; r <= OstatniWiersz; ++r)
        for (int c = 0; c < kolumn; ++c) {
            const TKomorkaDruku k = komorka(c, r);
            int &s = szer[static_cast<size_t>(c)];
            s = std::max(s, szerokoscTekstu(bezKresek(k.Tekst), k.Rozmiar));
        }
    for (int &s : szer)
        s += 10;
    return szer;
}

void TDrukPDFRdzen::DopasujStroneDoTabeli()
{
    if (!gotowy() || LiczbaKolumn < 1 || !Komorka)
        return;
    // W is the page's width as the page was added: drawing on it has not begun, so both runs of
    // a page setup measure against the same width and shrink by the same share
    const int w = m_plotno.width();
    const int ml = ustawienia().marginesPion * w / 100;
    long long suma = 0;
    for (int s : szerokosciCalychTekstow())
        suma += s;
    const long long wolne = w - 2LL * ml - suma;
    if (wolne <= 0 || w <= 0)
        return;
    const long long s = wolne * 100 / w / 2;
    if (s <= 5)
        return;
    QSize nowa(static_cast<int>(m_strona.width() * (100 - s) / 100),
               static_cast<int>(m_strona.height() * (100 - s) / 100));
    nowa.setWidth(std::max(nowa.width(), m_minimum.width()));
    nowa.setHeight(std::max(nowa.height(), m_minimum.height()));
    m_rozmiarStron = nowa;
    zmienRozmiarBiezacej(nowa);
}

// --- CSV -----------------------------------------------------------------------------------------

QByteArray TDrukPDFRdzen::PoleCSV(QByteArray b)
{
    if (!b.contains(';') && !b.contains('"') && !b.contains('\r') && !b.contains('\n'))
        return b;
    QByteArray q;
    q.reserve(b.size() + 2);
    q.append('"');
    for (char ch : b) {
        if (ch == '"')
            q.append('"');
        q.append(ch);
    }
    q.append('"');
    return q;
}

bool TDrukPDFRdzen::ZapiszCSV(const QString &plik)
{
    // the duration texts take their clock form while the cells are asked; cleared whatever comes
    grid::ExportTextScope tryb;
    const bool kropka = oglowny ? oglowny->Config2Cfg.cbCSVKropka : false;
    const auto pole = &TDrukPDFRdzen::PoleCSV;
    const int kolumn = std::max(0, LiczbaKolumn);
    QByteArray out;
    if (!TytulCSV.isEmpty()) {
        out.append(pole(toCp1250(TytulCSV)));
        out.append(QByteArray(kolumn, ';'));
        out.append("\r\n");
    }
    for (int r = 0; r <= OstatniWiersz; ++r) {
        for (int c = 0; c < kolumn; ++c) {
            QByteArray b = toCp1250(komorka(c, r).Tekst);
            Robocze::ZamienSeparatorDziesietny(b, kropka);
            out.append(pole(std::move(b)));
            out.append(';');
        }
        out.append("\r\n");
    }
    QString blad;
    if (!grid::writeExportFile(plik, out, &blad)) {
        m_blad = blad;
        return false;
    }
    return true;
}

// --- file names and the result -------------------------------------------------------------------

QString TDrukPDFRdzen::NazwaPlikuPDF() const
{
    return nazwaPliku(QStringLiteral("Plik PDF (*.pdf)"), QStringLiteral("pdf"));
}

QString TDrukPDFRdzen::NazwaPlikuCSV() const
{
    return nazwaPliku(QStringLiteral("Plik CSV (*.csv)"), QStringLiteral("csv"));
}

void TDrukPDFRdzen::OtworzWynik(const QString &plik) const
{
    if (oglowny && !oglowny->PlikEksportuAuto.isEmpty())
        return;
    Robocze::OtworzPlik(plik);
}

// --- the calling order of a report ---------------------------------------------------------------

bool TDrukPDFRdzen::UstawStroneWgUstawien(bool zaawansowany)
{
    bool poziomo = zaawansowany;
    int procent = zaawansowany ? 150 : 100;
    bool tytulowa = true;
    Monochromatycznie = false;
    if (oglowny) {
        const TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
        poziomo = zaawansowany ? o.EkspPDF2Poz() : o.EkspPDF1Poz();
        procent = zaawansowany ? o.EkspPDF2IloscInfo() : o.EkspPDF1IloscInfo();
        tytulowa = zaawansowany ? o.EkspPDF2DrukTyt() : o.EkspPDF1DrukTyt();
        Monochromatycznie = !zaawansowany && o.EkspPDF1Monochrom();
    }
    if (procent <= 0)
        procent = zaawansowany ? 150 : 100;
    if (poziomo)
        UstawStronePozioma(procent);
    else
        UstawStronePionowa(procent);
    return tytulowa;
}

WynikEksportu TDrukPDFRdzen::Eksportuj(const QStringList &tytuly, bool zaawansowany,
                                       const QString &plikBezPytania)
{
    const QString plik = plikBezPytania.isEmpty() ? NazwaPlikuPDF() : plikBezPytania;
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    if (!OtworzPlik(plik)) {
        ui().showMessage(kBladZapisu, kTytulBleduZapisu);
        return WynikEksportu::Blad;
    }
    ui().setBusyCursor(true);
    const bool tytulowa = UstawStroneWgUstawien(zaawansowany);
    int y = -1;
    bool numerowana = false;
    if (tytulowa) {
        StronaTytulowa(tytuly);
    } else {
        y = NaglowekStrony(tytuly);
        numerowana = true;
    }
    if (zaawansowany)
        DrukujTabeleZaawansowana(y);
    else
        DrukujTabele(y, numerowana);
    const bool ok = ZapiszIZamknij();
    ui().setBusyCursor(false);
    if (!ok) {
        ui().showMessage(kBladZapisu, kTytulBleduZapisu);
        return WynikEksportu::Blad;
    }
    OtworzWynik(plik);
    return WynikEksportu::Zapisany;
}

WynikEksportu TDrukPDFRdzen::EksportujCSVDoPliku()
{
    const QString plik = NazwaPlikuCSV();
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    ui().setBusyCursor(true);
    const bool ok = ZapiszCSV(plik);
    ui().setBusyCursor(false);
    if (!ok) {
        ui().showMessage(kBladZapisu, kTytulBleduZapisu);
        return WynikEksportu::Blad;
    }
    return WynikEksportu::Zapisany;
}
