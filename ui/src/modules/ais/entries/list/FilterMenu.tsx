// The list's filter menu: the entry's form or type, then a period preset or a custom range.
import { Bot, LayoutGrid, Pencil, Zap } from "lucide-react";
import type { LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { CalendarPicker } from "../../../../kit/CalendarPicker";
import { ENTRY_TYPES } from "../../shared/aisData";
import { DATE_PRESETS } from "./listRules";
import type { PresetId } from "./listRules";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";

interface TypeChoice {
  id: string;
  name: string;
  icon: LucideIcon;
  color: string;
}

const SOURCE_TYPES: readonly TypeChoice[] = [
  { id: "manual", name: "Manual", icon: Pencil, color: COLOURS.indigo500 },
  { id: "ai", name: "AI", icon: Bot, color: COLOURS.sky500 },
  { id: "quick", name: "Quick", icon: Zap, color: COLOURS.amber500 },
];

export interface FilterMenuProps {
  filterType: string;
  filterFrom: string;
  filterTo: string;
  markedPreset: PresetId | null;
  customOpen: boolean;
  onCustomOpen: (open: boolean) => void;
  onFilter: (typeId: string) => void;
  onFilterFrom: (date: string) => void;
  onFilterTo: (date: string) => void;
  onClose: () => void;
}

export function FilterMenu(props: FilterMenuProps) {
  const { t } = useTranslation("ais");
  const { filterType, markedPreset, customOpen } = props;

  const typeChoice = (choice: TypeChoice) => {
    const Icon = choice.icon;
    const chosen = filterType === choice.id;
    return (
      <button
        key={choice.id}
        type="button"
        className="ais-menu-item"
        style={chosen ? { color: choice.color, background: `${choice.color}14` } : undefined}
        aria-pressed={chosen}
        onClick={() => {
          props.onFilter(choice.id);
          props.onClose();
        }}
      >
        <Icon size={14} color={choice.color} /> {choice.name}
        {chosen && <span className="ais-dot" style={{ background: choice.color }} />}
      </button>
    );
  };

  return (
    <div className="ais-menu vesk-pop-in" role="menu">
      <div className="ais-menu-head">Type</div>
      {typeChoice({ id: "all", name: t("common.all"), icon: LayoutGrid, color: COLOURS.muted })}
      {SOURCE_TYPES.map(typeChoice)}
      <hr />
      {ENTRY_TYPES.map(typeChoice)}
      <hr />
      <div className="ais-menu-head">Période</div>
      {DATE_PRESETS.map((preset) => (
        <button
          key={preset.id}
          type="button"
          className={markedPreset === preset.id ? "ais-menu-item ais-menu-marked" : "ais-menu-item"}
          aria-pressed={markedPreset === preset.id}
          onClick={() => {
            const range = preset.range(new Date());
            props.onFilterFrom(range.from);
            props.onFilterTo(range.to);
            props.onCustomOpen(false);
          }}
        >
          {preset.label}
          {markedPreset === preset.id && <span className="ais-dot" />}
        </button>
      ))}
      <button type="button" className="ais-menu-item" aria-expanded={customOpen} onClick={() => props.onCustomOpen(!customOpen)}>
        Custom range
      </button>
      {customOpen && (
        // The program's own date field: DD/MM/YYYY whatever the web view's locale.
        <div className="ais-custom-range">
          <div role="group" aria-label="From">
            <CalendarPicker value={props.filterFrom} onChange={props.onFilterFrom} />
          </div>
          <div role="group" aria-label="To">
            <CalendarPicker value={props.filterTo} onChange={props.onFilterTo} />
          </div>
        </div>
      )}
    </div>
  );
}
