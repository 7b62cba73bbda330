import { FileSpreadsheet } from "lucide-react";
import { COLOURS } from "../../../../kit/tokens";

export function ExcelButton({ onClick, disabled }: { onClick: () => void; disabled?: boolean }) {
  return (
    <button type="button" className="stm-toggle" onClick={onClick} disabled={disabled}>
      <FileSpreadsheet size={14} color={COLOURS.green600} /> Excel
    </button>
  );
}
