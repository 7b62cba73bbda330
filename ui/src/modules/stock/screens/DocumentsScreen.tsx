import { useCallback, useState } from "react";
import { PAGE_SIZE } from "../../../kit/paginationRules";
import { Button } from "../../../kit/Button";
import { pageOf, shownDocuments } from "../rules/documentList";
import { DocumentList, type ListedStockDocument } from "./DocumentList";
import type { DocumentVariant } from "./documentVariants";
import { StockPage } from "./StockPage";
import { StockToast } from "../parts/StockToast";

interface Props<T extends ListedStockDocument, D> {
  variant: DocumentVariant<T, D>;
  samples: readonly T[];
}

/** A receipt or sale page: its sample list, paged and searched, or the entry form. */
export function DocumentsScreen<T extends ListedStockDocument, D>({ variant, samples }: Props<T, D>) {
  const [mode, setMode] = useState<"list" | "add">("list");
  const [documents, setDocuments] = useState<T[]>(() => [...samples]);
  const [search, setSearch] = useState("");
  const [status, setStatus] = useState("all");
  const [page, setPage] = useState(1);
  const shown = shownDocuments(documents, status, search, variant.partyOf);
  const Form = variant.Form;

  const [toast, setToast] = useState<{ id: number; text: string } | null>(null);
  const toastDone = useCallback((id: number) => setToast((shown) => (shown?.id === id ? null : shown)), []);

  const save = (draft: D) => {
    const added = variant.fromDraft(draft, String(Date.now()));
    setDocuments((list) => [added, ...list]);
    setToast((shown) => ({ id: (shown?.id ?? 0) + 1, text: `${variant.documentName} ${added.reference} added` }));
    setMode("list");
  };

  return (
    <StockPage className="stk-documents">
      <header className="stk-header">
        <div>
          <h1>{variant.title}</h1>
          <p>{variant.subtitle}</p>
        </div>
        {mode === "list" ? (
          <Button onClick={() => setMode("add")}>{variant.newLabel}</Button>
        ) : (
          <Button variant="secondary" onClick={() => setMode("list")}>
            Cancel
          </Button>
        )}
      </header>
      {mode === "list" ? (
        <DocumentList
          variant={variant}
          entries={pageOf(shown, page, PAGE_SIZE)}
          search={search}
          filterStatus={status}
          currentPage={page}
          totalItems={shown.length}
          onSearch={(text) => {
            setSearch(text);
            setPage(1);
          }}
          onFilter={(next) => {
            setStatus(next);
            setPage(1);
          }}
          onPageChange={setPage}
        />
      ) : (
        <Form onSave={save} onCancel={() => setMode("list")} />
      )}
      <StockToast toast={toast} onDone={toastDone} />
    </StockPage>
  );
}
