# Shared by the bench scripts that edit a copy of an example's Tessaro.ini (sourced, not run).
# set_setting FILE LABEL VALUE sets every line of the 12-character LABEL to VALUE, keeping its CR,
# or adds the line with CR LF when the file has none.
set_setting() {
    local file=$1 label=$2 value=$3
    if grep -q "^$label" "$file"; then
        sed -i "s/^$label[^\r]*/$label$value/" "$file"
    else
        printf '%s%s\r\n' "$label" "$value" >> "$file"
    fi
}
