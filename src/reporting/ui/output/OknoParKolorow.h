#pragma once

#include "reporting/output/ParyKolorow.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A clickable colour swatch: filled with its colour and outlined in black.
class TKolorSwatch : public QWidget
{
    Q_OBJECT
public:
    explicit TKolorSwatch(QWidget *parent = nullptr);
    void setColour(velmo::TColor c);
    QSize sizeHint() const override { return {22, 18}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    velmo::TColor m_colour = 0;
};

// "Opcje kolorów" of a report: edits the caller's table of row colour pairs, each shown as a field
// painted in the pair's colours beside a background and a text swatch. "Domyślne" puts the
// defaults in (nothing saved), "OK" saves and accepts, "Anuluj" loads the file again. The reports
// derive it with their table, file and groups of pairs.
class TOOknoParKolorow : public QDialog
{
    Q_OBJECT
public:
    std::uint8_t Zaakceptowano = 0;
    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> wybierzKolor;

    virtual void KoloryDomyslne() = 0;
    virtual void Wczytaj() = 0;
    virtual bool Zapisz() = 0;
    void PokazKolory();
    // A swatch's slot: pair k, background (false) or text colour (true).
    void WybierzKolor(int para, bool napis);

    // By pair; null for a pair without an editor.
    std::vector<QLineEdit *> Pola;
    std::vector<TKolorSwatch *> SwatchTlo;
    std::vector<TKolorSwatch *> SwatchNapis;
    QPushButton *bDomyslne = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    // `bladZapisu`: the message when "OK" could not save.
    TOOknoParKolorow(QWidget *parent, const QString &nazwa, std::span<const OpisParyKolorow> opisy,
                     const QString &bladZapisu);
    virtual std::span<TParaKolorow> pary() = 0;
    // A titled group of the pairs' rows, in the given order.
    QGroupBox *grupa(const QString &tytul, std::initializer_list<int> ktore);
    // The buttons under the groups.
    void dodajPrzyciski(QVBoxLayout *lay);
    void showEvent(QShowEvent *event) override;

private:
    std::span<const OpisParyKolorow> m_opisy;
    QString m_bladZapisu;
};
