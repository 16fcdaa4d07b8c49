#pragma once

#include "reporting/output/WydrukSiatek.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// The print preview and PDF export of the newer report windows' grids, all with one look: both
// logos and the report's title lines at the top of page 1, logos and a rule on every page, and a
// footer with the page number, the page count and the notice that the document was generated
// electronically. The composition is the list of the window's controls to print one after another;
// only those of the kind of the control being printed take part. A memo (QPlainTextEdit) in the
// composition of a grid prints its lines, as they are written, where it stands.
//
//     TOQarn_WydrukExportPDF w;
//     w.Poziomo = true;
//     w.Kompozycja = {grid};
//     w.Kontrolka = grid;
//     w.Tytuly = {"Wygenerowany przez: XML", "Raport paliwa", "Okres: ..."};
//     w.EksportujPDF(file);   // or w.Podglad()
class TOQarn_WydrukExportPDF : public QObject
{
    Q_OBJECT
public:
    // The kinds of control the composition can hold: report grids, pivot grids (their expanded
    // pivot on pages of their own, the headers on every page) and tree lists (a QTreeView).
    // A picture (a QLabel holding a pixmap) prints as an image item across the page, sized
    // by RozmiarObrazu.
    enum class RodzajKontrolki { Inny, Siatka, SiatkaPrzestawna, ListaDrzewiasta, Obraz };
    static RodzajKontrolki Rodzaj(const QWidget *kontrolka);

    explicit TOQarn_WydrukExportPDF(QObject *parent = nullptr);
    ~TOQarn_WydrukExportPDF() override;

    bool Poziomo = false;
    QList<QPointer<QWidget>> Kompozycja;
    // The printer of the preview: the object's own unless the caller puts the window's in its
    // place (not owned then).
    QPrinter *Drukarka = nullptr;
    QPointer<QWidget> Kontrolka;
    QString Stopka;
    QString KatalogProgramu;
    QStringList Tytuly;
    int MarginesDolnyPion = 14500; // thousandths of a millimetre
    int MarginesDolnyPoz = 15500;
    int MarginesGorny = 0; // measured
    int TrybPodgladu = 0;  // 0 or 1: the set of preview commands
    // A tree list prints its column headings on top of every page, and its rows of a detail
    // level's captions again on top of a page that goes on with that level's rows (a
    // master-detail grid); off, a tree prints its rows alone.
    bool NaglowkiDrzewa = false;
    // The columns always fit the printable width, their texts shrinking with them (else only a
    // control wider on screen than the page shrinks to it, its font kept, and a narrower one with
    // wide columns spreads them over further pages).
    bool DopasujSzerokosc = false;
    // The printed size of a picture item in screen pixels (invalid: the picture's own).
    QSize RozmiarObrazu;
    // The message of a failed export and its caption, where a window tells it in its own words
    // (none: the shared text).
    std::optional<std::pair<QString, QString>> KomunikatBledu;

    // The page header's position and the side margins (thousandths of a millimetre).
    static constexpr int kPolozenieNaglowka = 6350;
    static constexpr int kPolozenieStopki = 4000;
    static constexpr int kMarginesBoczny = 10000;
    // The left and right margins of this print (thousandths of a millimetre).
    int MarginesBoczny = kMarginesBoczny;
    // The footer area's bottom, from the paper's bottom edge (thousandths of a millimetre).
    int PolozenieStopki = kPolozenieStopki;

    // The print of a pivot window: its pivot grid alone on A4 across (a pivot is wide) under the
    // window's title lines, with the preview's printing commands.
    void UstawSiatkePrzestawna(QWidget *siatka, const QStringList &tytuly);
    // The preview of such a print, which owns the composition; nullptr when there is nothing
    // to print.
    static QPrintPreviewDialog *PodgladSiatkiPrzestawnej(QWidget *siatka,
                                                         const QStringList &tytuly,
                                                         QWidget *parent);

    // Prepares the composition and shows the print preview (failures are swallowed).
    void Podglad();
    // The preview window, prepared but not shown (the caller shows and frees it); nullptr when
    // there is nothing to print.
    QPrintPreviewDialog *UtworzPodglad(QWidget *parent = nullptr);
    // Prepares the composition and writes it to the PDF file (through a temporary name); a
    // failure shows its message. False when nothing was written.
    bool EksportujPDF(const QString &plik);

    // The pages as the preview or the export draws them, on any device of the given page size (in
    // device pixels at `dpi`); `nowaStrona` separates pages. The number of pages drawn, 0 when
    // nothing fits the control's kind.
    int Rysuj(QPainter &p, const std::function<bool()> &nowaStrona, bool podglad, QSize strona,
              double dpi);

    // The items prepared for a page of that printable width (screen pixels); empty when none fits.
    std::vector<velmo::wydruk::ElementWydruku> PrzygotujElementy(bool podglad,
                                                                 int szerokoscDrukuPx) const;

private:
    // Whether the composition holds something of the control's kind to print.
    bool jestCoDrukowac() const;
    int rysujPrzestawne(QPainter &p, const std::function<bool()> &nowaStrona, QSize strona,
                        double dpi);
    void wczytajLoga();
    velmo::wydruk::BlokNaglowka blok() const;
    velmo::wydruk::UkladStrony ukladStrony(const velmo::wydruk::BlokNaglowka &b, QPainter &p,
                                           QSize strona, double dpi);
    void ustawStroneDrukarki(QPrinter &printer) const;

    std::unique_ptr<QPrinter> m_wlasnaDrukarka;
    QImage m_logoLewe, m_logoPrawe;
};
