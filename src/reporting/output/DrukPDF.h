#pragma once

#include "core/StartupSequence.h"
#include "core/TColor.h"
#include "reporting/output/DaneDostawcy.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/output/PdfSurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;

// The cells of a table come from the report's cell function (reporting/output/KomorkaDruku.h).


// What a report's whole export came to.
enum class WynikEksportu {
    Anulowany, // no file name (the dialog was cancelled)
    Zapisany,
    Blad, // the file could not be created or written; the user was told
};

// The PDF and CSV writer of report tables: the report hands over a cell callback, the writer
// measures the table, splits it into pages and column groups and draws the title page or the page
// header, the table, the page tops with the two logos and the page footers. Everything is drawn
// in drawing units of 1/96 inch on pages whose sizes are in points. The two writers of the program
// (TODrukPDF and the operation report's TODrukPDF_NW) are this one class in two variants: the
// operations of both are public here, each variant publishes the few of its own.
class TDrukPDFRdzen : public QObject
{
    Q_OBJECT
public:
    ~TDrukPDFRdzen() override;

    // --- what the report sets ---
    std::int32_t LiczbaKolumn = 0;
    std::int32_t OstatniWiersz = -1; // rows 0..OstatniWiersz; -1: none
    bool Monochromatycznie = false;
    TFunkcjaKomorki Komorka;
    TFunkcjaKomorkiZaaw KomorkaZaawansowana;
    QString TytulCSV;

    // --- state a caller or a test may read ---
    // The current page and the size later pages get, in points.
    QSize RozmiarStrony() const { return m_strona; }
    QSize RozmiarKolejnychStron() const { return m_rozmiarStron; }
    // The current page in drawing units (W, H) and the two margins computed from the settings.
    int W() const { return m_plotno.width(); }
    int H() const { return m_plotno.height(); }
    int MarginesGorny() const;
    int MarginesLewy() const;
    const QImage &LogoLewe() const { return m_logoLewe; }
    const QImage &LogoPrawe() const { return m_logoPrawe; }
    // How often the callbacks were asked (the writer's own measure of its work).
    std::int64_t WywolaniaKomorki() const { return m_wywolania; }

    // The writer on a surface of the caller's (tests, or a document kept in memory) instead of a
    // file: what OtworzPlik does apart from creating the file.
    bool OtworzNaPowierzchni(std::unique_ptr<velmo::PdfSurface> powierzchnia);

    // --- the operations of both writers ---
    bool OtworzPlik(const QString &plik);
    void UstawStronePionowa(int procent);
    void UstawStronePozioma(int procent);
    void StronaTytulowa(const QStringList &linie);
    int NaglowekStrony(const QStringList &linie);
    void DrukujTabele(int &y, bool numerowana);
    void DrukujTabeleZaawansowana(int &y);
    void NowaStrona();
    bool ZapiszIZamknij();
    bool ZapiszCSV(const QString &plik);
    // A CSV field as ZapiszCSV writes it: quoted, its quotes doubled, when it holds the
    // separator, a quote or a line break (which would shift the fields after it); else as it is.
    static QByteArray PoleCSV(QByteArray pole);
    QString NazwaPlikuPDF() const;
    QString NazwaPlikuCSV() const;
    void OtworzWynik(const QString &plik) const;
    // The reason of the last failure of OtworzPlik, ZapiszIZamknij or ZapiszCSV.
    QString OstatniBlad() const { return m_blad; }

    // The whole export of a report's table in the calling order of the reports: the file name
    // (no dialog in the unattended mode), the file, the page by the orientation setting, the
    // title page or the page header by the title-page setting, the table, the writing, the opening
    // of the result (not in the unattended mode). `zaawansowany` takes the settings of the
    // advanced export and prints the rich table.
    // A `plik` given is written without asking (a report's "wydruk.pdf").
    WynikEksportu Eksportuj(const QStringList &tytuly, bool zaawansowany,
                            const QString &plik = QString());
    // The page by the program's PDF settings (of the advanced export when `zaawansowany`): its
    // orientation and scale set, the monochrome switch taken; answers whether a title page is
    // asked for.
    bool UstawStroneWgUstawien(bool zaawansowany = false);
    WynikEksportu EksportujCSVDoPliku();

    // The top of the footer of the current page (its highest text), which every table row ends
    // above: of the plain table's and of the rich table's footer.
    int GoraStopki();
    int GoraStopkiZaaw();

protected:
    explicit TDrukPDFRdzen(bool wariantNW, QObject *parent);

    // Only TODrukPDF publishes these.
    void DrukujTabeleZawijana(int &y, bool numerowana, int maksSzerokosc);
    void StopkaStrony(int numer, int ml, int mt);
    void RysujObraz(const QImage &obraz, int x, double skala, int y);
    void UstawStronePionowaSzer(int szerokosc);

    // Only TODrukPDF_NW publishes this.
    void DopasujStroneDoTabeli();

private:
    bool gotowy() const { return m_powierzchnia != nullptr && m_dokument; }
    QPainter *malarz();
    void zacznijRysowanie();
    void ustawStrony(QSize punkty);
    // Both orientations: the page of `procent` % of A4 in the given orientation (the smallest
    // the operation report's page shrinks to), fitted to the table in the second variant.
    void ustawStronyA4(QSize a4, int procent);
    void zmienRozmiarBiezacej(QSize punkty);
    void nowaStronaWewn();

    // measuring and drawing primitives
    const QFontMetrics &metryka(int rozmiar, bool pogrubiona);
    void czcionka(int rozmiar, bool pogrubiona);
    int szerokoscTekstu(const QString &tekst, int rozmiar, bool pogrubiona = false);
    int wysokoscTekstu(int rozmiar, bool pogrubiona = false);
    void tekst(int x, int y, const QString &tekst, velmo::TColor kolor = velmo::kKolorCzarny);
    void prostokat(int x, int y, int w, int h, const velmo::TColor *wypelnienie);
    void linia(int x1, int y1, int x2, int y2);
    void logaNaGorze();
    void gornaStrony();
    void stopka(int numer);
    void stopkaZaaw(int grupa, int strona);
    // The page number centred on the bottom line and, in the first variant, the supplier's web
    // address at `yAdresu` right of it.
    void stopkaZNumerem(const QString &nr, int ml, int mt, int yAdresu);
    // The logos, the date (and on the title page who made it), the bold title lines and the rule
    // below them; the y below the title lines (the rule stands 2 units lower).
    int naglowek(const QStringList &linie, bool tytulowa);
    void listownik();
    std::vector<QString> zawin(const QString &tekst, int rozmiar, int szerokosc);
    TKomorkaDruku komorka(int kolumna, int wiersz);
    std::vector<int> szerokosciCalychTekstow();
    // What both table printers begin with: drawing begun on the current page, the table's first
    // line (-1: the top margin), the margins and the table's size; false when no document is open.
    struct UkladTabeli
    {
        int mt = 0, ml = 0, kolumn = 0, wierszy = 0;
    };
    bool zacznijTabele(int &y, UkladTabeli &u);
    void drukujTabeleWewn(int &y, bool numerowana, int zawijanie);

    bool m_nw;
    std::unique_ptr<velmo::PdfSurface> m_powierzchnia;
    bool m_dokument = false; // a page setup started the document
    QString m_czcionka;
    QImage m_logoLewe, m_logoPrawe;
    QSize m_rozmiarStron{595, 842}; // points, of the pages added later
    QSize m_strona{595, 842};       // points, of the current page
    QSize m_plotno{793, 1123};      // drawing units of the current page's surface
    bool m_rysowanieZaczete = false;
    QSize m_minimum{0, 0}; // the operation report's smallest page, points
    velmo::TDaneDostawcy m_dostawca;
    QString m_blad;
    std::int64_t m_wywolania = 0;

    struct Czcionka
    {
        QFont font;
        QFontMetrics metryka;
        // the widths measured so far: report tables repeat their values a lot
        QHash<QString, int> szerokosci;
    };
    std::map<int, Czcionka> m_czcionki; // by size * 2 + bold
    int m_czcionkaMalarza = -1;         // the key set on the painter
};

// The PDF writer of the reports (one instance per export, created by the report; one more is
// created at start).
class TODrukPDF : public TDrukPDFRdzen, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TODrukPDF(QObject *parent = nullptr);
    ~TODrukPDF() override;

    using TDrukPDFRdzen::DrukujTabeleZawijana;
    using TDrukPDFRdzen::RysujObraz;
    using TDrukPDFRdzen::StopkaStrony;
    using TDrukPDFRdzen::UstawStronePionowaSzer;
};

extern TODrukPDF *ODrukPDF;
