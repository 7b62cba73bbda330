// The entry forms' head: the date, then the label; Enter or → in the label goes on to the grid,
// ⇧← goes back to the date.
import type { RefObject } from "react";
import { CalendarPicker } from "../../../kit/CalendarPicker";
import type { CalendarPickerHandle } from "../../../kit/CalendarPicker";

interface EntryFormTopProps {
  date: string;
  label: string;
  onDate: (date: string) => void;
  onLabel: (label: string) => void;
  /** Moves the focus into the grid. */
  onLabelDone: () => void;
  dateRef: RefObject<CalendarPickerHandle | null>;
  labelRef: RefObject<HTMLInputElement | null>;
  labelText: string;
  placeholder: string;
}

export function EntryFormTop({ date, label, onDate, onLabel, onLabelDone, dateRef, labelRef, labelText, placeholder }: EntryFormTopProps) {
  return (
    <div className="ais-form-top">
      <CalendarPicker
        ref={dateRef}
        value={date}
        onChange={onDate}
        onEnter={() => {
          labelRef.current?.focus();
          labelRef.current?.select();
        }}
      />
      <label className="ais-label-field">
        <span className="ais-caps">{labelText}</span>
        <input dir="auto"
          ref={labelRef}
          value={label}
          placeholder={placeholder}
          onChange={(event) => onLabel(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" || (event.key === "ArrowRight" && !event.shiftKey)) {
              event.preventDefault();
              onLabelDone();
            } else if (event.key === "ArrowLeft" && event.shiftKey) {
              event.preventDefault();
              dateRef.current?.focus();
            }
          }}
        />
      </label>
    </div>
  );
}
