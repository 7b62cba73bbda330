// The skeleton shared by the receipt and sale forms: head row, lines, what follows them, footer.
import { Save } from "lucide-react";
import { useRef, type KeyboardEvent, type ReactNode } from "react";
import { Button } from "../../../kit/Button";
import { StockDatePicker } from "../parts/StockDatePicker";

interface Props {
  date: string;
  onDate: (date: string) => void;
  reference: string;
  onReference: (text: string) => void;
  referencePlaceholder: string;
  referenceHint?: string;
  onReferenceKey?: (event: KeyboardEvent<HTMLInputElement>) => void;
  party: ReactNode;
  linesTools: ReactNode;
  lines: ReactNode;
  afterLines: ReactNode;
  saveLabel: string;
  canSave: boolean;
  onSave: () => void;
  onCancel: () => void;
}

export function DocumentFormFrame(props: Props) {
  const reference = useRef<HTMLInputElement>(null);
  return (
    <div className="stk-form">
      <div className="stk-card stk-form-head">
        <StockDatePicker value={props.date} onChange={props.onDate} onEnter={() => reference.current?.focus()} />
        <label className="stk-field">
          <span>
            Reference * {props.referenceHint && <em className="stk-hint">{props.referenceHint}</em>}
          </span>
          <input
            ref={reference}
            className="stk-input stk-mono"
            placeholder={props.referencePlaceholder}
            value={props.reference}
            onChange={(event) => props.onReference(event.target.value)}
            onKeyDown={props.onReferenceKey}
          />
        </label>
        {props.party}
      </div>
      <div className="stk-card">
        <div className="stk-lines-head">
          <h3>Lines</h3>
          {props.linesTools}
        </div>
        <div className="stk-scroll">{props.lines}</div>
      </div>
      {props.afterLines}
      <div className="stk-actions">
        <Button variant="secondary" onClick={props.onCancel}>
          Cancel
        </Button>
        <Button variant="primary" disabled={!props.canSave} onClick={props.onSave}>
          <Save size={14} aria-hidden /> {props.saveLabel}
        </Button>
      </div>
    </div>
  );
}
