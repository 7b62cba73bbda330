// Word pages as sanitised HTML and workbook sheets as tables of cell values. A link inside goes
// nowhere: the viewer window never leaves its page.
import { useState, type MouseEvent } from "react";
import { SheetTableView } from "../../modules/dms/lib/SheetTableView";
import type { SheetValues } from "../../modules/dms/lib/workbookSheets";

const stayOnPage = (event: MouseEvent) => {
  if ((event.target as Element).closest("a")) event.preventDefault();
};

export function PipWordPage({ html }: { html: string }) {
  if (html.trim() === "") {
    return (
      <div className="pip-doc-page">
        <p className="pip-viewer-muted">(empty document)</p>
      </div>
    );
  }
  // Sanitised by the loader.
  return <div className="pip-doc-page" onClick={stayOnPage} dangerouslySetInnerHTML={{ __html: html }} />;
}

export function PipSheets({ sheets }: { sheets: SheetValues[] }) {
  const [shown, setShown] = useState(0);
  const sheet = sheets[shown];
  return (
    <div className="pip-sheets">
      {sheets.length > 1 && (
        <div className="pip-sheet-tabs" role="tablist">
          {sheets.map((s, i) => (
            <button type="button" role="tab" aria-selected={i === shown} key={s.name} onClick={() => setShown(i)}>
              {s.name}
            </button>
          ))}
        </div>
      )}
      {sheet &&
        (sheet.table === null ? (
          <p className="pip-viewer-muted">(sheet failed)</p>
        ) : (
          <div className="pip-xlsx-page">
            <SheetTableView table={sheet.table} />
          </div>
        ))}
    </div>
  );
}
