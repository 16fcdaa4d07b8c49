#pragma once

class QWidget;
class TODrukPDF;

// TODrukPDF.RysujKontrolke: a window control drawn on the current PDF page as a picture of the
// control's own width and height (painted into a bitmap), placed as RysujObraz places pictures.
// The writer itself draws pictures only; the control is grabbed here, where widgets live.
void RysujKontrolke(TODrukPDF &pdf, QWidget *kontrolka, int x, double skala, int y);
