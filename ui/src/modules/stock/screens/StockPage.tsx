import type { ReactNode } from "react";
import { SampleDataNotice } from "../../../kit/SampleDataNotice";
import "./stock.css";

/**
 * The frame of every stock page: fixed English texts, laid out left to right in every UI language,
 * drawn from built-in sample records, which the page says first.
 */
export function StockPage({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <div className={`stk-page ${className ?? ""}`} dir="ltr" lang="en">
      <SampleDataNotice />
      {children}
    </div>
  );
}
