/** Below this quantity a stock figure is shown red in the list and the valuation. */
export const STOCK_LOW_QTY = 20;
/** The detail screen shows the quantity green only above this level. */
export const REORDER_LEVEL = 50;
/** The TVA rate a new receipt starts with, as typed text. */
export const DEFAULT_TVA_RATE = "19";
