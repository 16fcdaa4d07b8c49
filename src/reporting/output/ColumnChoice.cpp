/*
 * Keeps one shown-or-hidden mark per report column and moves the marks between memory, a text file
 * and option templates. The file knows a column by its position alone, so the columns must be
 * added in the same order before each Wczytaj; a template goes by column name. Wczytaj and
 * WczytajZSzablonu replace the marks, PrzywrocStany puts back those kept by ZapamietajStany, and
 * the file is written through Zapisz.
 */
#include "reporting/output/ColumnChoice.h"

#include "core/Numbers.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"
#include "shell/SzablonyOpcji.h"

#include <QFile>

namespace velmo {

QString ColumnChoice::SciezkaPliku() const
{
    return Folder.isEmpty() ? programPath(NazwaPliku) : Folder + NazwaPliku;
}

void ColumnChoice::Wyczysc()
{
    m_items.clear();
}

void ColumnChoice::DodajKolumne(const QString &nazwa, bool stala)
{
    m_items.push_back(Item{nazwa, stala, true});
}

bool ColumnChoice::Wczytaj(QString *blad)
{
    for (Item &i : m_items)
        i.checked = true;
    if (NazwaPliku.isEmpty())
        return true;
    QFile f(SciezkaPliku());
    if (!f.exists())
        return true;
    QByteArray text;
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    // A failed open leaves the file closed, and a read that breaks off sets error(). Both return
    // before the marks are cleared, so every column stays shown.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    const QList<QByteArray> lines = splitLines(text);
    for (Item &i : m_items)
        i.checked = false;
    for (const QByteArray &line : lines) {
        const std::optional<std::int32_t> n = parseInt32(line);
        // Text, negatives and indexes past the end are skipped: with 5 columns, "2" checks the
        // third and "7" does nothing.
        if (n && *n >= 0 && *n < Liczba())
            m_items[static_cast<size_t>(*n)].checked = true;
    }
    return true;
}

bool ColumnChoice::Zapisz(QString *blad) const
{
    if (NazwaPliku.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("brak nazwy pliku");
        return false;
    }
    QByteArray text;
    for (int i = 0; i < Liczba(); ++i) {
        if (m_items[static_cast<size_t>(i)].checked) {
            appendInt(text, i);
            text.append("\r\n");
        }
    }
    return writeRecordFile(SciezkaPliku(), text, blad);
}

void ColumnChoice::ZapamietajNazwy()
{
    m_nazwy.clear();
    for (const Item &i : m_items)
        m_nazwy.append(i.name);
}

bool ColumnChoice::CzyWidocznaNazwa(const QString &nazwa) const
{
    // The index belongs to the list as it was at ZapamietajNazwy, so that call comes after the
    // last column is added. An unknown name gives -1, which CzyWidoczna answers with false.
    return CzyWidoczna(static_cast<int>(m_nazwy.indexOf(nazwa)));
}

bool ColumnChoice::DomyslnieUkryte(const QStringList &nazwy, QString *blad)
{
    if (NazwaPliku.isEmpty() || QFile::exists(SciezkaPliku()))
        return true;
    for (Item &i : m_items) {
        if (nazwy.contains(i.name))
            i.checked = false;
    }
    return Zapisz(blad);
}

void ColumnChoice::ZapamietajStany()
{
    m_stany.clear();
    for (const Item &i : m_items)
        m_stany.push_back(i.checked);
}

void ColumnChoice::PrzywrocStany()
{
    // Columns added since the marks were kept have no saved state and keep their current mark.
    for (size_t i = 0; i < m_items.size() && i < m_stany.size(); ++i)
        m_items[i].checked = m_stany[i];
}

bool ColumnChoice::CzyWidoczna(int indeks) const
{
    return indeks >= 0 && indeks < Liczba() && m_items[static_cast<size_t>(indeks)].checked;
}

void ColumnChoice::ZapiszDoSzablonu(OptionTemplates &szablony) const
{
    for (const Item &i : m_items)
        szablony.UstawLogiczna(i.name, i.checked);
}

bool ColumnChoice::WczytajZSzablonu(OptionTemplates &szablony)
{
    for (Item &i : m_items)
        i.checked = szablony.PobierzLogiczna(i.name);
    return Zapisz();
}

void ColumnChoice::Wszystko()
{
    for (Item &i : m_items)
        i.checked = true;
}

void ColumnChoice::Nic()
{
    for (Item &i : m_items) {
        if (!i.fixed)
            i.checked = false;
    }
}

void ColumnChoice::Ustaw(int indeks, bool widoczna)
{
    if (indeks < 0 || indeks >= Liczba())
        return;
    m_items[static_cast<size_t>(indeks)].checked = widoczna;
}

} // namespace velmo
