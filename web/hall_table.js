// The hall-of-fame file as the page reads it before it replaces the stored
// one: 272 bytes, each exclusive-or A7h; max_road, then nine rows of a
// 25-character name, its zero byte, a score and a road. A file is taken only
// when it decodes to a table the game could have written: names of printable
// characters, scores in falling order, roads and max_road within 1..26.
/* exported voidwayHallTable */
const voidwayHallTable = (() => {
  const BYTES = 272;
  const ROWS = 9;
  const KEY = 0xa7;
  const ROADS = 26;

  // {maxRoad, rows: [{name, score, road}]} of the shown rows, or {error}.
  function decode(file) {
    if (!file || file.length !== BYTES) return { error: `it must be ${BYTES} bytes` };
    const b = Uint8Array.from(file, (x) => x ^ KEY);
    const maxRoad = b[0] | (b[1] << 8);
    if (maxRoad < 1 || maxRoad > ROADS) return { error: `its highest road is ${maxRoad}` };
    const rows = [];
    let last = 32767;
    for (let i = 0; i < ROWS; ++i) {
      const at = 2 + 30 * i;
      const score = (b[at + 26] | (b[at + 27] << 8)) << 16 >> 16;
      const road = b[at + 28];
      if (b[at + 25] !== 0) return { error: `row ${i + 1} has no end to its name` };
      for (let c = 0; c < 25; ++c)
        if (b[at + c] < 0x20 || b[at + c] > 0x7e) return { error: `row ${i + 1}'s name is not text` };
      if (score < 0 || score > last) return { error: 'its scores are not in order' };
      last = score;
      if (score === 0) continue;
      if (road < 1 || road > ROADS) return { error: `row ${i + 1}'s road is ${road}` };
      rows.push({ name: String.fromCharCode(...b.subarray(at, at + 25)).trimEnd(), score, road });
    }
    return { maxRoad, rows };
  }

  // One line for a question: "Ann 1200, Bob 900 (roads up to 7)".
  function describe(table) {
    if (!table.rows.length) return `no results (roads up to ${table.maxRoad})`;
    const shown = table.rows.slice(0, 4).map((r) => `${r.name || '(no name)'} ${r.score}`).join(', ');
    return `${shown}${table.rows.length > 4 ? ` and ${table.rows.length - 4} more` : ''} (roads up to ${table.maxRoad})`;
  }

  return { decode, describe };
})();
