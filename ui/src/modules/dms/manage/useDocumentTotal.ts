// The company's number of documents as the server counts them: null until it answers, or when it
// cannot, so a figure is never the count of some loaded page.
import { useEffect, useState } from "react";
import { isStopped, readOfPage } from "../../../kit/pageReads";
import { dmsApi } from "../api/dmsApi";

export function useDocumentTotal(): number | null {
  const [total, setTotal] = useState<number | null>(null);
  useEffect(() => {
    let shown = true;
    readOfPage((signal) => dmsApi.countDocuments({}, signal)).then(
      (counts) => shown && setTotal(counts.total),
      (error: unknown) => isStopped(error) || console.error("countDocuments:", error),
    );
    return () => {
      shown = false;
    };
  }, []);
  return total;
}
