#pragma once

#include "core/StartupSequence.h"
#include "shell/Ikony.h"

#include <QDialog>
#include <QWidget>

class QMenu;
class QPushButton;
class QTableWidget;

// The managing grid of the icon base: 29 x 17 cells of 23 pixels, the pictures at their cells,
// the selection framed.
class TSiatkaIkon : public QWidget
{
    Q_OBJECT
public:
    TSiatkaIkon(velmo::IconBase &base, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {668, 392}; }
    // The selected cell (x column, y row; 0 when none) and its entry.
    QPoint wybranaKomorka() const { return m_selected; }
    const TRekIkona *wybrana() const;
    void wyczyscWybor();
    void wybierz(QPoint cell);

Q_SIGNALS:
    void wyborZmieniony();
    void menuKontekstowe(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    velmo::IconBase &m_base;
    QPoint m_selected{0, 0};
};

// "Baza ikon": the vehicle icons of the fleet server cached in "CacheI/", with the icons the user
// adds; created at start, it answers the picture of an icon id to every window that draws
// vehicles, and the main menu's "Ikony" shows it for managing.
class TOZarzadzanieIkonami : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOZarzadzanieIkonami(QWidget *parent = nullptr);
    ~TOZarzadzanieIkonami() override;

    // The base from CacheI/ and the fetch through the server (the polling thread's task queue
    // replaces the fetch when it exists: setFetcher).
    void creationHandler() override;

    velmo::IconBase Baza;
    QImage Ikona(std::int32_t id) { return Baza.Ikona(id); }
    bool PodmienIkone(std::int32_t id, const QImage &img);
    std::int32_t NajwiekszeId() const { return Baza.NajwiekszeId(); }
    // Who fetches a server icon (asked with the id, at most once per id); the answer is handed to
    // PodmienIkone on the GUI thread.
    void setFetcher(std::function<void(std::int32_t)> fetcher);

    char Tryb = 'B';
    std::int32_t WybraneId = -1;

    TSiatkaIkon *Im = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bZmien = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // The file dialogs; tests replace them.
    std::function<QStringList()> wybierzPlikiDodawane;
    std::function<QString()> wybierzPlikZmiany;
    std::function<QString()> wybierzPlikZapisu;

    void Dodaj();
    void Zmien();
    void Zapisz();

Q_SIGNALS:
    // A server icon arrived (the change counter rose): windows showing icons repaint.
    void ikonyZmienione();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void odswiezPrzyciski();
    QAction *m_usun = nullptr;
};

extern TOZarzadzanieIkonami *OZarzadzanieIkonami;

// "Wybór ikony": every picture of one icon list in a grid; the chosen number (-1 none).
class TOWybierzIkone : public QDialog
{
    Q_OBJECT
public:
    explicit TOWybierzIkone(QWidget *parent = nullptr);
    const TOListaIkon *Lista = nullptr;
    int Wybrana = -1;
    QTableWidget *Ekran = nullptr;
    std::vector<std::vector<int>> Wiersze;

    void Wypelnij();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void potwierdz();
};

// The icon picker over a list, shown modally: the picked number, -1 when nothing was picked.
int wybierzIkoneZListy(QWidget *rodzic, const TOListaIkon *lista);
