#pragma once

#include "core/StartupSequence.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <functional>

class QPaintDevice;

// The page layer of direct printing (created at start): starts and ends a printer document, keeps
// the current y position, the line height and the page number, draws single lines of text and
// pictures and prints the page numbers. Every size is in the printer's device pixels. The
// printer is the program's printer of the user-interface service; the printer chosen once stays
// chosen for the later documents.
class TODrukara : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TODrukara(QObject *parent = nullptr);
    ~TODrukara() override;

    // The printer setup dialog: false when cancelled.
    bool WybierzDrukarke();
    // Begins a document on the printer (nothing when one is open); false when there is no
    // printer or the document cannot be begun.
    bool RozpocznijWydruk();
    void ZakonczWydruk();
    // Arial, Central European, the given cell height in device pixels.
    void UstawCzcionke(int wysokosc);
    // One line: the box from x to x + its width, from y + round(0.3 * font height) down by L, the
    // text aligned to the box's bottom.
    void Tekst(int x, int y, const QString &tekst);
    // The same box with the given width; the text is cut at the box's edge.
    void TekstWSzerokosci(int x, int y, const QString &tekst, int szerokosc);
    // y grows by round(factor * L); the step.
    int NowaLinia(double czynnik);
    // True when y is below the page's height less 500 pixels.
    bool KoniecStrony() const;
    // Prints "- n -" at the page's bottom and, when asked, starts the next page.
    void StopkaINowaStrona(bool nowaStrona);
    // The picture at (x, y) in its own pixel size.
    void RysujBitmape(const QImage &bitmapa, int x, int y);

    // Prints on this device instead of the program's printer (tests; a document kept in memory);
    // `nowaStrona` adds a page. Nullptr goes back to the printer.
    void UstawUrzadzenie(QPaintDevice *urzadzenie, std::function<bool()> nowaStrona);

    // The text width in the current font.
    int SzerokoscTekstu(const QString &tekst) const;
    QPainter *Plotno() { return m_rozpoczety ? &m_plotno : nullptr; }

    bool Rozpoczety() const { return m_rozpoczety; }
    std::int32_t NumerStrony = 1;
    std::int32_t W = 0, H = 0;
    std::int32_t Y = 0;
    std::int32_t MarginesGorny = 10;
    std::int32_t WysokoscCzcionki = 0;
    std::int32_t L = 0;
    std::int32_t RozdzielczoscX = 0, RozdzielczoscY = 0;

private:
    QPaintDevice *urzadzenie() const;
    void wlaczCzcionke();

    QPaintDevice *m_urzadzenie = nullptr;
    std::function<bool()> m_nowaStrona;
    QPainter m_plotno;
    bool m_rozpoczety = false;
    QFont m_font;
};

extern TODrukara *ODrukara;
