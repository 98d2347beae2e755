// The frame that the shop's page dialogs share: a skinned panel inset in the dialog, the browser and
// its busy cover over the whole panel (the browser's own border outside it), and the drop shadow.
#pragma once

class clsShadow;
class Dunmorelle;
class QWidget;
class WebPageView;

void LayOutShopPageFrame(QWidget& dialog, QWidget& panel, WebPageView& browser, Dunmorelle& busy,
                         clsShadow& shadow);
