import type { ReactNode } from "react";
import "./stock.css";

/** The frame of every stock page: fixed English texts, laid out left to right in every UI language. */
export function StockPage({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <div className={`stk-page ${className ?? ""}`} dir="ltr" lang="en">
      {children}
    </div>
  );
}
