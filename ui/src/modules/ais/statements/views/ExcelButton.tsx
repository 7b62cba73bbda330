import { FileSpreadsheet } from "lucide-react";

export function ExcelButton({ onClick, disabled }: { onClick: () => void; disabled?: boolean }) {
  return (
    <button type="button" className="stm-toggle" onClick={onClick} disabled={disabled}>
      <FileSpreadsheet size={14} color="#16a34a" /> Excel
    </button>
  );
}
