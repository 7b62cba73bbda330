import { Search, X } from "lucide-react";

export function SearchField({ value, placeholder, onChange }: { value: string; placeholder: string; onChange: (text: string) => void }) {
  return (
    <div className="stk-search">
      <Search size={14} aria-hidden />
      <input value={value} placeholder={placeholder} onChange={(event) => onChange(event.target.value)} />
      {value !== "" && (
        <button type="button" aria-label="Clear search" onClick={() => onChange("")}>
          <X size={12} />
        </button>
      )}
    </div>
  );
}
