/*
 * Keeps page objects in step with the tabs of a QTabWidget. The manager builds a page, has it
 * create its tab through a virtual call and then owns the page, while the tab's widget belongs to
 * the tab control. Pages refer to both through QPointer, so a tab destroyed first leaves a null
 * pointer, not a dangling one. Freeing a page does not remove its tab.
 */
#include "reporting/ui/output/NW_ReportPage.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

// --- one page ------------------------------------------------------------------------------------

TNW_ReportPage::TNW_ReportPage(QTabWidget *kontrolkaStron, int idStrony)
    : m_kontrolka(kontrolkaStron)
    , m_id(idStrony)
{}

TNW_ReportPage::~TNW_ReportPage() = default;

void TNW_ReportPage::UtworzArkusz()
{
    // Does nothing without a control or when the sheet exists, so a repeated call adds no second
    // tab.
    if (!m_kontrolka || m_arkusz)
        return;
    // the page control owns the sheet from here on
    m_arkusz = new QWidget(m_kontrolka);
    m_kontrolka->addTab(m_arkusz, m_tytul);
}

int TNW_ReportPage::IndeksArkusza() const
{
    // -1 means that the page has no tab, because it was not created yet or is already gone.
    return m_kontrolka && m_arkusz ? m_kontrolka->indexOf(m_arkusz) : -1;
}

void TNW_ReportPage::UstawTytul(const QString &tytul)
{
    // The title is kept even without a tab; UtworzArkusz uses it when the tab is added.
    m_tytul = tytul;
    const int i = IndeksArkusza();
    if (i >= 0)
        m_kontrolka->setTabText(i, tytul);
}

// --- a grid page ---------------------------------------------------------------------------------

void TNW_GridReportPage::UtworzArkusz()
{
    // The order matters: the grid needs the sheet as its parent, and the columns need the grid.
    // Without a page control no grid is made, yet UtworzKolumny still runs and then finds Siatka()
    // null.
    TNW_ReportPage::UtworzArkusz();
    UtworzSiatke();
    UtworzKolumny();
}

void TNW_GridReportPage::UtworzSiatke()
{
    if (!Arkusz() || m_siatka)
        return;
    auto *uklad = new QVBoxLayout(Arkusz());
    uklad->setContentsMargins(0, 0, 0, 0);
    m_siatka = new velmo::ReportGridView(Arkusz());
    m_siatka->setObjectName(QStringLiteral("GridView"));
    uklad->addWidget(m_siatka);
}

// --- the manager ---------------------------------------------------------------------------------

TNW_ReportPageManager::TNW_ReportPageManager(QTabWidget *kontrolkaStron)
    : m_kontrolka(kontrolkaStron)
    , m_przesuniecie(kontrolkaStron ? kontrolkaStron->count() : 0)
{}

TNW_ReportPageManager::~TNW_ReportPageManager()
{
    UsunWszystkie();
}

void TNW_ReportPageManager::dolacz(std::unique_ptr<TNW_ReportPage> strona, const QString &tytul)
{
    // The title goes in before the sheet is made, as addTab reads it. Menedzer() is still null
    // while UtworzArkusz and its overrides run.
    strona->m_tytul = tytul;
    strona->UtworzArkusz();
    strona->UstawTytul(tytul);
    strona->m_menedzer = this;
    m_strony.append(strona.release());
}

TNW_ReportPage *TNW_ReportPageManager::StronaOId(int idStrony) const
{
    // If ids repeat, the page added first is returned.
    for (TNW_ReportPage *s : m_strony)
        if (s->IdStrony() == idStrony)
            return s;
    return nullptr;
}

TNW_ReportPage *TNW_ReportPageManager::AktywnaStrona() const
{
    if (!m_kontrolka)
        return nullptr;
    const int aktywna = m_kontrolka->currentIndex();
    // Needed because a page without a tab also reports index -1 and would otherwise match.
    if (aktywna < 0)
        return nullptr;
    for (TNW_ReportPage *s : m_strony)
        if (s->IndeksArkusza() == aktywna)
            return s;
    return nullptr;
}

TNW_ReportPage *TNW_ReportPageManager::Strona(int indeks) const
{
    return indeks >= 0 && indeks < m_strony.size() ? m_strony[indeks] : nullptr;
}

void TNW_ReportPageManager::ZamknijStrone(int indeks)
{
    TNW_ReportPage *s = Strona(indeks);
    if (!s || !m_kontrolka)
        return;
    // Only the close signal is emitted here. Its handler may free the page, so s is not touched
    // afterwards.
    const int zakladka = s->IndeksArkusza();
    if (zakladka >= 0)
        Q_EMIT m_kontrolka->tabCloseRequested(zakladka);
}

void TNW_ReportPageManager::UsunStrone(int indeksZakladki)
{
    // With 2 fixed tabs, tab 3 is page 1, and tabs 0 and 1 give a negative index and free nothing.
    // This relies on the tabs standing in the same order as the pages.
    const int i = indeksZakladki - m_przesuniecie;
    if (i < 0 || i >= m_strony.size())
        return;
    delete m_strony.takeAt(i);
}

void TNW_ReportPageManager::UsunWszystkie()
{
    qDeleteAll(m_strony);
    m_strony.clear();
}
