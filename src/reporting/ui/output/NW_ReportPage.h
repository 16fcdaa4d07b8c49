#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <type_traits>

class QTabWidget;
class QWidget;
class TNW_ReportPageManager;

namespace velmo {
class ReportGridView;
}

// One result page of a report window with a variable number of pages: a tab of the window's page
// control. The tab's widget belongs to the page control (it is freed when its tab is closed or
// the control is destroyed), not to the page.
class TNW_ReportPage
{
public:
    TNW_ReportPage(QTabWidget *kontrolkaStron, int idStrony);
    virtual ~TNW_ReportPage();
    TNW_ReportPage(const TNW_ReportPage &) = delete;
    TNW_ReportPage &operator=(const TNW_ReportPage &) = delete;

    // Creates the tab on the page control; the manager calls it once the page is constructed, so
    // that a subclass's override runs (a grid page makes its grid and columns there).
    virtual void UtworzArkusz();

    QWidget *Arkusz() const { return m_arkusz; }
    int IndeksArkusza() const;
    void UstawTytul(const QString &tytul);
    const QString &Tytul() const { return m_tytul; }
    int IdStrony() const { return m_id; }
    TNW_ReportPageManager *Menedzer() const { return m_menedzer; }
    QTabWidget *KontrolkaStron() const { return m_kontrolka; }

private:
    friend class TNW_ReportPageManager;
    TNW_ReportPageManager *m_menedzer = nullptr;
    QPointer<QTabWidget> m_kontrolka;
    QPointer<QWidget> m_arkusz;
    QString m_tytul;
    int m_id;
};

// A page holding the shared report grid, filling its tab. Subclasses create the columns (the
// grid's model) and reload their data.
class TNW_GridReportPage : public TNW_ReportPage
{
public:
    using TNW_ReportPage::TNW_ReportPage;
    void UtworzArkusz() override;
    // The grid "GridView" on the tab, without a filter box or a group-by box (the shared grid has
    // neither).
    virtual void UtworzSiatke();
    virtual void UtworzKolumny() = 0;
    virtual void OdswiezDane() = 0;

    velmo::ReportGridView *Siatka() const { return m_siatka; }

private:
    QPointer<velmo::ReportGridView> m_siatka;
};

// Creates the pages of a page control, finds them by id or by the active tab and frees them. The
// tabs the control already had when the manager was created are the window's fixed pages: the
// manager does not hold them and counts tab indexes past them.
class TNW_ReportPageManager
{
public:
    explicit TNW_ReportPageManager(QTabWidget *kontrolkaStron);
    ~TNW_ReportPageManager();
    TNW_ReportPageManager(const TNW_ReportPageManager &) = delete;
    TNW_ReportPageManager &operator=(const TNW_ReportPageManager &) = delete;

    // A new page of the class with its caption; id -1 takes the current number of pages.
    template<class Strona, class... Args>
    Strona *DodajStrone(const QString &tytul, int idStrony = -1, Args &&...args)
    {
        static_assert(std::is_base_of_v<TNW_ReportPage, Strona>);
        auto s = std::make_unique<Strona>(m_kontrolka, idStrony < 0 ? LiczbaStron() : idStrony,
                                          std::forward<Args>(args)...);
        Strona *raw = s.get();
        dolacz(std::move(s), tytul);
        return raw;
    }

    TNW_ReportPage *StronaOId(int idStrony) const;
    // The page whose tab is active; nullptr while a fixed tab (or none) is active.
    TNW_ReportPage *AktywnaStrona() const;
    int LiczbaStron() const { return static_cast<int>(m_strony.size()); }
    TNW_ReportPage *Strona(int indeks) const;
    // Asks the page control to close that page's tab: the window decides in its handler of the
    // control's close request (and calls UsunStrone with the tab index when it agrees).
    void ZamknijStrone(int indeks);
    // The page of that tab index (past the fixed tabs) is freed; any other index frees nothing.
    void UsunStrone(int indeksZakladki);
    void UsunWszystkie();
    int PrzesuniecieZakladek() const { return m_przesuniecie; }

private:
    void dolacz(std::unique_ptr<TNW_ReportPage> strona, const QString &tytul);

    QPointer<QTabWidget> m_kontrolka;
    QList<TNW_ReportPage *> m_strony; // owned, freed by UsunStrone / UsunWszystkie
    int m_przesuniecie;
};
