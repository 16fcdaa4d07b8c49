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
    return programPath(NazwaPliku);
}

void ColumnChoice::Wyczysc()
{
    m_items.clear();
}

void ColumnChoice::DodajKolumne(const QString &nazwa, bool stala)
{
    m_items.push_back(Item{nazwa, stala, true});
}

void ColumnChoice::Wczytaj()
{
    for (Item &i : m_items)
        i.checked = true;
    if (NazwaPliku.isEmpty())
        return;
    QFile f(SciezkaPliku());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = splitLines(f.readAll());
    for (Item &i : m_items)
        i.checked = false;
    for (const QByteArray &line : lines) {
        const std::optional<std::int32_t> n = parseInt32(line);
        if (n && *n >= 0 && *n < Liczba())
            m_items[static_cast<size_t>(*n)].checked = true;
    }
}

bool ColumnChoice::Zapisz() const
{
    if (NazwaPliku.isEmpty())
        return false;
    QByteArray text;
    for (int i = 0; i < Liczba(); ++i) {
        if (m_items[static_cast<size_t>(i)].checked) {
            appendInt(text, i);
            text.append("\r\n");
        }
    }
    return writeRecordFile(SciezkaPliku(), text);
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
