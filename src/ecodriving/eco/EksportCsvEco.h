#pragma once

#include "ecodriving/eco/RekWybPojazd.h"
#include "ecodriving/eco/TabeleParametrowEco.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The lines of the eco-driving CSV, in code page 1250: the cells of a line joined by ";" by their
// position, so that an empty cell (an empty name first of all) still takes its column. The text
// goes into a buffer of its own or, for a whole file, into the caller's.
class TLiniaCsvEco
{
public:
    TLiniaCsvEco()
        : m_tekst(&m_wlasny)
    {}
    // Appends to `bufor`, after what it holds.
    explicit TLiniaCsvEco(QByteArray &bufor)
        : m_tekst(&bufor)
    {}
    TLiniaCsvEco(const TLiniaCsvEco &) = delete;
    TLiniaCsvEco &operator=(const TLiniaCsvEco &) = delete;

    // ";" before every cell of the line but the first, then the text.
    void DodajKomorke(QByteArrayView tekst) { NowaKomorka().append(tekst); }
    // Starts a cell whose text the caller appends to the returned buffer.
    QByteArray &NowaKomorka()
    {
        if (m_komorki++ > 0)
            m_tekst->append(';');
        return *m_tekst;
    }
    // Ends the line with CR LF; the next cell is the first of a new line.
    void NowaLinia()
    {
        m_tekst->append("\r\n");
        m_komorki = 0;
    }
    const QByteArray &Tekst() const { return *m_tekst; }
    int LiczbaKomorek() const { return m_komorki; }

private:
    QByteArray m_wlasny;
    QByteArray *m_tekst;
    int m_komorki = 0;
};

// The CSV export of the eco-driving report: the figures behind the scores of every analysed row,
// one line of 71 cells per row after a header line, lines ended by CR LF, in code page 1250.
namespace EksportCsvEco {

constexpr int kKolumny = 71;

// The header line (no line end).
QByteArray Naglowek();
// The line of one row (no line end). The row's speed bands are made consistent first: the first
// band's seconds become the drive seconds less the other three, written back into its summary.
// The norm, the speed limit and the "Hamulec nożny" input come from the context's hooks.
QByteArray LiniaWiersza(TRekWybPojazd &wiersz, const TKontekstTabelEco &k);
// The whole file: the header and every row in the list's order, ranked or not (each row's speed
// bands are written back as LiniaWiersza does).
QByteArray Tresc(const ListaWierszyEco &wiersze, const TKontekstTabelEco &k);
// Writes the file through a temporary name and a rename, so that a failed write leaves neither a
// partial file nor a damaged previous one. An empty text when written, else what went wrong.
QString Zapisz(const QString &plik, const ListaWierszyEco &wiersze, const TKontekstTabelEco &k);

} // namespace EksportCsvEco
