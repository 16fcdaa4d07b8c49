#pragma once

#include "tracking/OpcjeWyroznianiaPostoju.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTimeEdit;

// "Parametry wyróżniania postojów": the shade and symbol colours of the stop classes and the three
// stop lengths. Made once at start and kept; opened modally from the tracking options. "OK"
// writes OpcjeWP.cfg; closing reads it again.
class TOOpcjeWyroznianiaPostoju : public QDialog
{
    Q_OBJECT
public:
    explicit TOOpcjeWyroznianiaPostoju(QWidget *parent = nullptr);
    ~TOOpcjeWyroznianiaPostoju() override;

    TOpcjeWyroznianiaPostoju Opcje;
    void FormShow();
    void Button1Click();
    void FormClose();
    // A class's preview clicked: the symbol dialog over its colours and the preview symbol.
    void ZmienKlase(int klasa);

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void pokazPodglady();

    std::array<QPushButton *, TOpcjeWyroznianiaPostoju::kLiczbaKlas> m_podglady{};
    std::array<QTimeEdit *, 3> m_czasy{};
};

extern TOOpcjeWyroznianiaPostoju *OOpcjeWyroznianiaPostoju;
