// The small "Group name…" input with its "Add" button used by both tab menus.
import { useState } from "react";

export function GroupNameForm(props: { autoFocus?: boolean; onAdd: (name: string) => void; onEscape?: () => void }) {
  const [name, setName] = useState("");
  const submit = () => {
    const trimmed = name.trim();
    if (trimmed === "") return;
    props.onAdd(trimmed);
    setName("");
  };
  return (
    <div className="vesk-tab-menu-form">
      <input
        autoFocus={props.autoFocus}
        value={name}
        placeholder="Group name…"
        aria-label="Group name"
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          event.stopPropagation();
          if (event.key === "Enter") submit();
          if (event.key === "Escape") {
            setName("");
            props.onEscape?.();
          }
        }}
      />
      <button type="button" onClick={submit}>
        Add
      </button>
    </div>
  );
}
